// A hint outline from the fuzz data, compiled as ombtool compiles it. What
// compiles must load in the player as a game loads its hint file, and the
// outline written back from the loaded tree must compile to the same bytes:
// the compiler numbers nodes in reading order, one per heading, so its trees
// have no shared or unreachable nodes and "the same menus" is the same file.
//   data: the outline's text
// OMBRICE_FUZZ_LINK: fuzz_tools
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_host.h"
#include "hints/hint_tree.h"
#include "tools/hint_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view outline(reinterpret_cast<const char*>(data), size);
    std::vector<uint8_t> file;
    HintCompileResult compiled = hint_compile_outline(outline, file);
    if (!compiled.ok) return 0;
    fuzz_host_begin({nullptr, 0});
    std::string path = fuzz_write_file({file.data(), file.size()}, ".hnt");
    hint_load_file(path.c_str());
    const HintTree* tree = hint_loaded_tree();
    if (!tree || tree->node_count != compiled.nodes) std::abort();

    std::string written;
    HintOutlineNotes notes = hint_write_outline(*tree, written);
    if (notes.unreachable || notes.shared || notes.cut_short) std::abort();
    std::vector<uint8_t> again;
    HintCompileResult recompiled = hint_compile_outline(written, again);
    if (!recompiled.ok || again != file || recompiled.nodes != compiled.nodes || recompiled.hints != compiled.hints ||
        recompiled.text_bytes != compiled.text_bytes)
        std::abort();
    hint_release();
    return 0;
}
