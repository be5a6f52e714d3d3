// The platform layer's calls into the page (see web_bridge.h). Each hands its
// arguments, turned into JavaScript values, to the player object that the page
// gives the module as `ombricePage` (web/player.js).
mergeInto(LibraryManager.library, {
  $ombriceWide: function (pointer, length) {
    // wchar_t is 32 bits here: one code point per element.
    var out = '';
    for (var k = 0; length < 0 || k < length; ++k) {
      var c = HEAPU32[(pointer >> 2) + k];
      if (length < 0 && c === 0) break;
      out += String.fromCodePoint(c > 0x10ffff ? 0xfffd : c);
    }
    return out;
  },

  ombrice_js_sleep__deps: ['$Asyncify'],
  ombrice_js_sleep: function (reason) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.ombricePage.gameSleeps(reason, wakeUp);
    });
  },
  ombrice_js_wake: function () { Module.ombricePage.wakeGame(); },

  ombrice_js_metrics: function (values) {
    var m = Module.ombricePage.metrics();
    if (!m) return 0;
    HEAP32.set([m.textTop, m.textWidth, m.textHeight, m.lineHeight, m.charWidth], values >> 2);
    return 1;
  },
  ombrice_js_char_width: function () { return Module.ombricePage.charWidth; },
  ombrice_js_request_repaint: function (erase) { Module.ombricePage.requestPaint(!!erase); },

  ombrice_js_draw_text__deps: ['$ombriceWide'],
  ombrice_js_draw_text: function (x, y, text, length, style, left, top, right, bottom, fill) {
    Module.ombricePage.drawText(x, y, ombriceWide(text, length), style,
                                fill ? { left: left, top: top, right: right, bottom: bottom } : null);
  },
  ombrice_js_caret: function (operation, a, b) { Module.ombricePage.caret(operation, a, b); },

  ombrice_js_message_box__deps: ['$ombriceWide'],
  ombrice_js_message_box: function (text, caption, blocking) {
    Module.ombricePage.messageBox(ombriceWide(text, -1), caption ? ombriceWide(caption, -1) : null, !!blocking);
  },
  ombrice_js_ask_save_name: function (saving) { Module.ombricePage.askSaveName(!!saving); },

  ombrice_js_settings_open: function () { return Module.ombricePage.settingsOpen(); },
  ombrice_js_settings_read: function (name, bytes, size) {
    var value = Module.ombricePage.settingsRead(UTF8ToString(name), size);
    if (!value) return 0;
    HEAPU8.set(value, bytes);
    return 1;
  },
  ombrice_js_settings_write: function (name, bytes, size) {
    Module.ombricePage.settingsWrite(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
  },

  ombrice_js_picture_window: function (operation, left, top, width, height) {
    return Module.ombricePage.pictureWindow(operation, left, top, width, height) ? 1 : 0;
  },
  ombrice_js_picture_position: function (leftTop) {
    var p = Module.ombricePage.picturePosition();
    if (p) HEAP32.set([p.left, p.top], leftTop >> 2);
  },
  ombrice_js_picture_shown: function (picture) { Module.ombricePage.pictureShown(picture >>> 0); },

  ombrice_js_show_help__deps: ['$ombriceWide'],
  ombrice_js_show_help: function (file, anchor) {
    Module.ombricePage.showHelp(ombriceWide(file, -1), ombriceWide(anchor, -1));
  },
  ombrice_js_show_about__deps: ['$ombriceWide'],
  ombrice_js_show_about: function (caption, text) {
    Module.ombricePage.showAbout(ombriceWide(caption, -1), ombriceWide(text, -1));
  },
  ombrice_js_close_game: function () { Module.ombricePage.closeGame(); },
  ombrice_js_storage_changed: function () { Module.ombricePage.storageChanged(); },
  ombrice_js_diagnostic: function (line) { Module.ombricePage.diagnostic(UTF8ToString(line)); },
});
