#pragma once
// Each ombtool subcommand is a function taking the arguments after its name
// (argv[0] is the subcommand's name) and returning the process exit status.

int ombtool_pack(int argc, char** argv);
int ombtool_symbols(int argc, char** argv);
int ombtool_info(int argc, char** argv);
int ombtool_hints(int argc, char** argv);
int ombtool_pack_pictures(int argc, char** argv);
int ombtool_export_pictures(int argc, char** argv);
int ombtool_new(int argc, char** argv);
int ombtool_disasm(int argc, char** argv);
