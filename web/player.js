// The browser player's page: it hands the browser's events to the shell's
// entry points (keys, characters, commands, paint, size, focus), draws what the console paints, shows the picture panel, keeps the
// settings in localStorage and the games, saves and autosave in the browser's
// storage, and tells a screen reader the new text.
//
// The game runs in the module as a call stack that suspends whenever it waits
// (for a line, for a page to be released, for a dialog); the page resumes it
// from the event loop. Calls into the module from here are the UI side and
// never wait.
'use strict';

(function () {
  // The numbers shared with the module, written by the build (page_constants.js).
  const { KEY, COMMAND, SLEEP, CARET, PICTURE, STYLE_STATUS, GAME_STATE, ANIMATION_TICK_MS } = OMBRICE_PAGE_CONSTANTS;
  const SETTING_NAMES = ['GfxPositionLeft', 'GfxPositionTop', 'GfxGamma'];
  const GAMES = '/data/games';
  const SAVES = '/data/saves';
  const TITLES = `${GAMES}/titles.json`;
  const ANNOUNCEMENTS_KEPT = 30;
  // Room below the console's last row for the "more" badge, so that it covers no text.
  const MORE_ROOM = 18;
  const PICTURE_KEY_STEP = 10;
  // How far a press may move, in pixels, and still be a tap.
  const TAP_SLOP = 8;
  // A readable measure: at most this many characters a line, however wide the screen.
  const MEASURE_CHARS = 80;
  // Room left of the text for the prompt mark, and right of it, in characters.
  const GUTTER_CHARS = 2;
  const RIGHT_MARGIN_CHARS = 1;
  const FONT_SIZE = 'FontSize';
  const FONT_SIZES = { least: 10, most: 40 };
  const COLOURS = 'Colours';
  // Where pictures go: "floating" over the text; none, a pane of their own.
  const PICTURE_PLACE = 'PicturePlace';
  const TRANSCRIPT_LINES_KEPT = 100000;

  const $ = (id) => document.getElementById(id);
  const screen = $('screen');
  const story = $('story');
  const scroller = $('scroller');
  const scrollExtent = $('scroll-extent');
  const rows = $('rows');
  const statusRow = $('status-row');
  const caretBox = $('caret');
  const promptMark = $('prompt-mark');
  const command = $('command');
  const panel = $('picture');
  const canvas = $('picture-canvas');

  let mod = null;
  let ready = false;

  // ---- Text to and from the module -------------------------------------

  function withString(text, call) {
    const size = mod.lengthBytesUTF8(text) + 1;
    const pointer = mod._malloc(size);
    try {
      mod.stringToUTF8(text, pointer, size);
      return call(pointer);
    } finally {
      mod._free(pointer);
    }
  }

  // The keys whose release means something to the shell; any other is KEY.OTHER.
  const RELEASED_KEYS = { ArrowUp: KEY.UP, ArrowDown: KEY.DOWN, PageUp: KEY.PAGE_UP, PageDown: KEY.PAGE_DOWN };
  const MODIFIER_KEYS = ['Shift', 'Control', 'Alt', 'Meta'];

  // ---- The game's call stack ---------------------------------------------

  let pendingWake = null;
  let wakeScheduled = false;

  function resumeGame() {
    wakeScheduled = false;
    const wake = pendingWake;
    pendingWake = null;
    if (wake) wake();
  }

  // A message to itself wakes the game as the next task: a timer set from a
  // timer's task waits at least 4 ms once nested a few deep, which a game
  // that computes for long would lose after every slice of 12 ms.
  const wakeChannel = new MessageChannel();
  wakeChannel.port1.onmessage = resumeGame;

  function scheduleWake() {
    if (pendingWake && !wakeScheduled) {
      wakeScheduled = true;
      wakeChannel.port2.postMessage(null);
    }
  }

  // ---- The console ---------------------------------------------------------

  let frame = null;
  let paintScheduled = false;
  let caretExists = false;
  let caretShown = false;
  let lineHeight = 20;
  // The console's text column inside the screen: centred, at most MEASURE_CHARS wide.
  const column = { left: 0, width: 0 };

  function measureCell() {
    const style = getComputedStyle(screen);
    const size = parseFloat(style.fontSize) || 16;
    lineHeight = Math.ceil(size * 1.25);
    document.documentElement.style.setProperty('--line-height', `${lineHeight}px`);
    const context = document.createElement('canvas').getContext('2d');
    context.font = `${style.fontSize} ${style.fontFamily}`;
    const width = context.measureText('M'.repeat(100)).width / 100;
    // Every character takes a whole number of pixels, so widths add up exactly.
    page.charWidth = Math.max(1, Math.ceil(width));
    screen.style.setProperty('--letter-spacing', `${page.charWidth - width}px`);
    caretBox.style.height = `${lineHeight}px`;
  }

  // Two characters more than the measure leave room for the console's margin and
  // the slack it wraps short of the width by.
  function layColumn() {
    const cell = page.charWidth;
    const width = scroller.clientWidth;
    const room = width - (GUTTER_CHARS + RIGHT_MARGIN_CHARS) * cell;
    column.width = Math.max(Math.min(room, (MEASURE_CHARS + 2) * cell), 0);
    column.left = Math.max(GUTTER_CHARS * cell, Math.floor((width - column.width) / 2));
  }

  function paint() {
    paintScheduled = false;
    if (!ready) return;
    frame = [];
    mod._web_paint();
    const drawn = frame;
    frame = null;
    // A game that has never sent a status line shows no bar for it.
    const statusSeen = mod._web_status_rows() > 0;
    document.body.dataset.statusBar = statusSeen ? 'shown' : 'none';
    let inputRow = null;
    const statusRuns = [];
    const textRuns = [];
    for (const op of drawn) {
      const status = op.style === STYLE_STATUS;
      if (status && !statusSeen) continue;
      if (status && op.fill) statusRuns.push(runAt('status-bar', 0, op.fill.top, []));
      // The typing row is where the prompt mark goes, even before anything is typed.
      if (!status && op.fill) inputRow = op.y;
      if (op.text.length === 0) continue;
      if (status) {
        // The bar spans the screen: the part after the tab keeps to its right edge.
        statusRuns.push(runAt('status', op.fill ? op.x : op.x + story.clientWidth - column.width, op.y, [op.text]));
      } else if (op.fill) {
        textRuns.push(runAt('text typed', column.left + op.x, op.y, [op.text]));
      } else {
        textRuns.push(textRow(op));
      }
    }
    showRuns(statusRow, statusRuns, false);
    showRuns(rows, textRuns, true);
    promptMark.hidden = inputRow === null || pageHeld();
    if (inputRow !== null) {
      promptMark.style.left = `${column.left - Math.round(page.charWidth * 1.5)}px`;
      promptMark.style.top = `${inputRow}px`;
    }
    showScrollPosition();
  }

  // ---- Scrolling back ----------------------------------------------------------

  // The scrolling area is as tall as the rows kept; scrolled to its end, the
  // console shows the newest text, and each row's height above that is a row back.
  // The player scrolls the area, and the console follows; the console goes
  // back to the newest text by itself, and the area follows. The page's own
  // moves of the area (ownTop) are not the player's.
  let rowsAboveView = 0;
  let ownTop = null;

  function showScrollPosition() {
    const visible = Math.max(mod._web_row_count() - 1, 0);
    rowsAboveView = Math.max(mod._web_kept_rows() - visible, 0);
    // Below the view, which fills the area.
    scrollExtent.style.height = `${rowsAboveView * lineHeight}px`;
    const top = (rowsAboveView - mod._web_scrolled_rows()) * lineHeight;
    if (Math.abs(scroller.scrollTop - top) >= 1) {
      scroller.scrollTop = top;
      ownTop = scroller.scrollTop;
    }
    document.body.dataset.scrolledBack = mod._web_scrolled_rows() > 0 ? '1' : '0';
  }

  function onScroll() {
    if (!ready) return;
    if (scroller.scrollTop === ownTop) return;
    ownTop = null;
    const back = Math.min(Math.max(Math.round(rowsAboveView - scroller.scrollTop / lineHeight), 0), rowsAboveView);
    if (back !== mod._web_scrolled_rows()) mod._web_scroll_to(back);
  }

  // PageUp and PageDown move the view a page; they neither type nor let a held page go.
  function scrollPage(direction) {
    scroller.scrollTop -= direction * mod._web_page_rows() * lineHeight;
  }

  // A run of text drawn at `left`, `top`: its parts are the game's text and,
  // when there are two, the player's command after it. `origin` tells apart
  // rows that read the same.
  function runAt(className, left, top, parts, origin = '') {
    return {
      key: [origin, className, left, ...parts].join('\u0001'),
      top,
      make() {
        const element = document.createElement('div');
        element.className = className;
        element.style.left = `${left}px`;
        if (parts[0]) element.append(parts[0]);
        if (parts.length > 1) {
          const words = document.createElement('span');
          words.className = 'typed';
          words.textContent = parts[1];
          element.appendChild(words);
        }
        return element;
      },
    };
  }

  // A row that holds a command the player typed (at the prompt or ahead of it)
  // shows it apart from the game's text. The console wraps its paragraphs into
  // rows: a row of the screen is a part of one paragraph, from one of its characters on.
  function textRow(op) {
    const screenRow = Math.round(op.y / lineHeight);
    const paragraph = mod._web_row_paragraph(screenRow);
    const start = mod._web_row_start(screenRow);
    const typed = paragraph < 0 ? -1 : mod._web_paragraph_command(paragraph);
    let parts = [op.text];
    const characters = [...op.text];
    const at = Math.max(typed - start, 0);
    if (typed >= 0 && at < characters.length) parts = [characters.slice(0, at).join(''), characters.slice(at).join('')];
    return runAt('text', column.left + op.x, op.y, parts, `${paragraph}.${start}`);
  }

  // What each element drawn was drawn from.
  const runKeys = new WeakMap();

  // The runs drawn before are kept where they are (moved up or down when the
  // text scrolls), and only those that changed are made anew: text the player
  // selected stays selected while the console is drawn again. Text rows are
  // laid one below the other, each a row high, and moved from there to their
  // place: so the browser copies them as lines.
  function showRuns(container, runs, stacked) {
    const before = new Map();
    for (const element of container.children) {
      const key = runKeys.get(element);
      if (before.has(key)) before.get(key).push(element);
      else before.set(key, [element]);
    }
    const elements = runs.map((wanted, index) => {
      let element = before.get(wanted.key)?.shift();
      if (!element) {
        element = wanted.make();
        runKeys.set(element, wanted.key);
      }
      const top = `${stacked ? wanted.top - index * lineHeight : wanted.top}px`;
      if (element.style.top !== top) element.style.top = top;
      return element;
    });
    for (const unused of before.values()) for (const element of unused) element.remove();
    // Top to bottom, as the text reads when selected across rows.
    let next = container.firstElementChild;
    for (const element of elements) {
      if (element === next) next = next.nextElementSibling;
      else container.insertBefore(element, next);
    }
  }

  function requestPaint() {
    if (!paintScheduled) {
      paintScheduled = true;
      setTimeout(paint, 0);
    }
  }

  function showCaret() {
    caretBox.hidden = !(caretExists && caretShown && document.activeElement === command);
  }

  // ---- The player's commands and the transcript -----------------------------

  // Every paragraph finished since the game was opened, as the console holds
  // it; one with a command holds the prompt and the command as typed.
  const transcript = { first: 0, read: 0, lines: [] };

  // The console writes a command over the last character of the prompt's
  // paragraph, which a flush had finished already: the character is put back.
  function transcriptLine(paragraph) {
    const text = mod.UTF8ToString(mod._web_line_text(paragraph));
    const typed = mod._web_paragraph_command(paragraph);
    if (typed < 0) return text;
    const characters = [...text];
    const promptEnd = mod._web_paragraph_prompt_end(paragraph);
    const prompt = characters.slice(0, typed).join('') + (promptEnd ? String.fromCodePoint(promptEnd) : '');
    const line = `${prompt}${characters.slice(typed).join('')}`;
    // The carriage return that ends the command comes once the game has read it.
    return /[\r\n]$/.test(line) ? line : `${line}\r`;
  }

  function transcribe() {
    const committed = mod._web_committed_count();
    // The newest paragraph read may have taken a command since.
    const last = transcript.read - 1;
    if (last >= transcript.first && last < committed) transcript.lines[last - transcript.first] = transcriptLine(last);
    for (let line = transcript.read; line < committed; ++line) transcript.lines.push(transcriptLine(line));
    transcript.read = Math.max(transcript.read, committed);
    const excess = transcript.lines.length - TRANSCRIPT_LINES_KEPT;
    if (excess > 0) {
      transcript.lines.splice(0, excess);
      transcript.first += excess;
    }
  }

  function restartTranscript() {
    transcript.first = transcript.read = mod._web_committed_count();
    transcript.lines = [];
  }

  // The game's text as it came: a paragraph ends with its newline or with the
  // last character before a line was read.
  function transcriptText() {
    transcribe();
    return transcript.lines.join('').replace(/\r/g, '\n').replace(/[\u0000-\u0008\u000b-\u001f\u007f-\u009f]/g, '');
  }

  function saveTranscript() {
    const text = transcriptText();
    if (text.trim() === '') {
      messageBox('There is no story to save yet.', 'Save transcript', false);
      return;
    }
    download(new Blob([text], { type: 'text/plain;charset=utf-8' }), `${baseName(currentTitle || 'Ombrice')} transcript.txt`);
    notice('The transcript is saved.');
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // ---- What a screen reader hears ------------------------------------------

  let announcedLines = 0;

  // A paragraph ends with what ended it, which is not drawn: a newline, or the
  // last character before a flush (before a line read, the prompt's). What is
  // heard is what is shown.
  function spoken(line) {
    return line.slice(0, -1) + (line.endsWith(' ') ? ' ' : '\n');
  }

  function announceNewText() {
    const committed = mod._web_committed_count();
    if (committed < announcedLines) announcedLines = committed;
    if (committed === announcedLines) return;
    let text = '';
    for (let line = announcedLines; line < committed; ++line) text += spoken(mod.UTF8ToString(mod._web_line_text(line)));
    announcedLines = committed;
    text = text.replace(/\n{2,}/g, '\n').replace(/^\n+|\n+$/g, '');
    if (text.trim() === '') return;
    const log = $('announcer');
    const entry = document.createElement('p');
    entry.textContent = text;
    log.appendChild(entry);
    while (log.childElementCount > ANNOUNCEMENTS_KEPT) log.firstElementChild.remove();
  }

  function notice(text) {
    const box = $('notices');
    box.textContent = '';
    setTimeout(() => { box.textContent = text; }, 50);
  }

  function statusText() {
    return mod.UTF8ToString(mod._web_status_text());
  }

  function readStatus() {
    const [left, right] = statusText().split('\t');
    const text = [left, right].filter((part) => part && part.trim()).map((part) => part.trim()).join(', ');
    const reader = $('status-reader');
    reader.textContent = '';
    setTimeout(() => { reader.textContent = text || 'The status line is empty.'; }, 50);
  }

  // ---- Keeping the page in step with the game --------------------------------

  let refreshScheduled = false;

  function refresh() {
    refreshScheduled = false;
    if (!ready) return;
    transcribe();
    announceNewText();
    const held = mod._web_page_full() !== 0;
    if (held && $('more').hidden) notice('More: press a key or tap the text.');
    $('more').hidden = !held;
    document.body.dataset.pageFull = held ? '1' : '0';
    document.body.dataset.inputActive = mod._web_input_active() !== 0 ? '1' : '0';
    showGameState();
    syncCommand();
    paint();
    // What the page shows now, for its tests: lines committed when it was last brought up to date.
    document.body.dataset.lines = String(mod._web_committed_count());
    document.body.dataset.drawn = '1';
  }

  function scheduleRefresh() {
    document.body.dataset.drawn = '0';
    if (!refreshScheduled) {
      refreshScheduled = true;
      setTimeout(refresh, 0);
    }
  }

  // The field mirrors the shell's typed line, which is what the game will read.
  function syncCommand() {
    const typed = mod.UTF8ToString(mod._web_input_text());
    if (command.value !== typed) command.value = typed;
  }

  // ---- Keys ------------------------------------------------------------------

  function sendChar(code) {
    mod._web_char(code >>> 0);
  }

  function typeDifference() {
    const wanted = [...command.value];
    const typed = [...mod.UTF8ToString(mod._web_input_text())];
    let same = 0;
    while (same < wanted.length && same < typed.length && wanted[same] === typed[same]) ++same;
    // The key's own release follows as a key-up message of its own.
    for (let k = typed.length; k > same; --k) sendChar(8);
    for (const character of wanted.slice(same)) sendChar(character.codePointAt(0));
    syncCommand();
    scheduleRefresh();
  }

  function pageHeld() {
    return mod._web_page_full() !== 0;
  }

  // Any key or a tap shows the next page.
  function releasePage() {
    mod._web_key_released(KEY.OTHER);
    scheduleRefresh();
  }

  let releasingKey = null;

  function onCommandKeyDown(event) {
    if (!ready) return;
    if (globalShortcut(event)) return;
    if (event.key === 'Tab' || event.altKey || event.metaKey) return;
    if (event.key === 'PageUp' || event.key === 'PageDown') {
      event.preventDefault();
      scrollPage(event.key === 'PageUp' ? 1 : -1);
      return;
    }
    if (pageHeld()) {
      if (MODIFIER_KEYS.includes(event.key)) return;
      event.preventDefault();
      // The key's release is its own: it must not release the page that follows.
      releasingKey = event.code;
      releasePage();
      return;
    }
    if (event.ctrlKey) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      const waiting = mod._web_input_active() !== 0;
      if (waiting) played = true;
      typeDifference();
      sendChar(13);
      syncCommand();
      scheduleRefresh();
    } else if (['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(event.key)) {
      // The line is edited at its end only; Up and Down act on their release.
      event.preventDefault();
    }
  }

  // The focus is left on the page once the player has selected text in the
  // story: PageUp and PageDown scroll as ever, and a key that would type or let
  // a held page go gives the focus back to the command and does so there. With
  // Ctrl, Alt or Meta a key is the browser's, to copy the selection.
  function onPageKeyDown(event) {
    if (event.target === command || !ready || document.querySelector('dialog[open]')) return;
    if (event.target.closest && event.target.closest('input, .menu-list')) return;
    if (globalShortcut(event)) return;
    if (event.target !== document.body && !story.contains(event.target)) return;
    if (event.ctrlKey || event.altKey || event.metaKey || event.key === 'Tab' || MODIFIER_KEYS.includes(event.key)) return;
    if (event.key !== 'PageUp' && event.key !== 'PageDown') command.focus();
    onCommandKeyDown(event);
  }

  function storyTextSelected() {
    const selection = window.getSelection();
    return selection !== null && !selection.isCollapsed && selection.containsNode(story, true);
  }

  function onScrollBar(event) {
    const area = scroller.getBoundingClientRect();
    return event.target === scroller && event.clientX >= area.left + scroller.clientLeft + scroller.clientWidth;
  }

  function onCommandKeyUp(event) {
    if (!ready) return;
    if (releasingKey !== null && event.code === releasingKey) {
      releasingKey = null;
      return;
    }
    // Shift let go after Shift+PageUp does not bring the newest text back.
    if (MODIFIER_KEYS.includes(event.key) && mod._web_scrolled_rows() > 0) return;
    mod._web_key_released(RELEASED_KEYS[event.key] ?? KEY.OTHER);
    syncCommand();
    scheduleRefresh();
  }

  function globalShortcut(event) {
    if (event.key === 'F1') {
      event.preventDefault();
      mod._web_help();
      return true;
    }
    if (event.key === 'F2') {
      event.preventDefault();
      readStatus();
      return true;
    }
    if (event.ctrlKey && !event.altKey && (event.key === 'o' || event.key === 'O')) {
      event.preventDefault();
      openDialog();
      return true;
    }
    const selection = command.selectionStart !== command.selectionEnd || storyTextSelected();
    if (event.ctrlKey && !event.altKey && (event.key === 'x' || event.key === 'X') && !selection) {
      event.preventDefault();
      runCommand(COMMAND.EXIT);
      return true;
    }
    return false;
  }

  // ---- Menus -------------------------------------------------------------------

  function runCommand(number) {
    mod._web_command(number);
    scheduleRefresh();
  }

  const actions = {
    open: () => openDialog(),
    saves: () => savesDialog(),
    about: () => runCommand(COMMAND.ABOUT),
    exit: () => runCommand(COMMAND.EXIT),
    font: () => fontDialog(),
    transcript: () => saveTranscript(),
    animation: () => toggleAnimation(),
    diagnostics: () => toggleDiagnostics(),
    help: () => mod._web_help(),
    status: () => readStatus(),
    demo: () => openBundled(),
    'demo-from-open': () => { $('open-dialog').close('demo'); openBundled(); },
  };

  function closeMenus(except) {
    for (const button of document.querySelectorAll('.menu > .menu-button')) {
      if (button === except) continue;
      button.setAttribute('aria-expanded', 'false');
      $(button.getAttribute('aria-controls')).hidden = true;
    }
  }

  function openMenu(button, focusLast) {
    closeMenus(button);
    button.setAttribute('aria-expanded', 'true');
    const list = $(button.getAttribute('aria-controls'));
    list.hidden = false;
    const items = [...list.querySelectorAll('[role^="menuitem"]')];
    (focusLast ? items[items.length - 1] : items[0]).focus();
  }

  function setUpMenus() {
    for (const button of document.querySelectorAll('.menu > .menu-button')) {
      button.addEventListener('click', () => {
        if (button.getAttribute('aria-expanded') === 'true') {
          closeMenus();
          command.focus();
        } else {
          openMenu(button, false);
        }
      });
      button.addEventListener('keydown', (event) => {
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          openMenu(button, event.key === 'ArrowUp');
        }
      });
      const list = $(button.getAttribute('aria-controls'));
      list.addEventListener('keydown', (event) => {
        const items = [...list.querySelectorAll('[role^="menuitem"]')];
        const at = items.indexOf(document.activeElement);
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          event.preventDefault();
          const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
          items[(at + step) % items.length].focus();
        } else if (event.key === 'Home' || event.key === 'End') {
          event.preventDefault();
          items[event.key === 'Home' ? 0 : items.length - 1].focus();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          closeMenus();
          button.focus();
        } else if (event.key === 'Tab') {
          closeMenus();
        }
      });
    }
    document.addEventListener('click', (event) => {
      const action = event.target.closest('[data-action]');
      if (!event.target.closest('.menu')) closeMenus();
      if (!action || !ready) return;
      closeMenus();
      const run = actions[action.dataset.action];
      if (run) run();
      if (!document.querySelector('dialog[open]') && action.dataset.action !== 'status') command.focus();
    });
  }

  // ---- Dialogs -------------------------------------------------------------------

  // A field that keeps the focus while a modal dialog makes it inert cannot be
  // typed into once the dialog has closed, even when focused again: the focus
  // leaves it first.
  function showModal(dialog) {
    if (document.activeElement === command) command.blur();
    dialog.showModal();
  }

  // Boxes come one after another; a box the game raised resumes it when closed.
  const boxes = [];

  function showNextBox() {
    const dialog = $('message-dialog');
    if (dialog.open || boxes.length === 0) return;
    const box = boxes[0];
    $('message-caption').textContent = box.caption;
    $('message-text').textContent = box.text;
    showModal(dialog);
  }

  function setUpMessageBox() {
    const dialog = $('message-dialog');
    dialog.addEventListener('close', () => {
      const box = boxes.shift();
      if (box && box.blocking) {
        mod._web_dialog_closed();
        scheduleWake();
      }
      showNextBox();
      if (!document.querySelector('dialog[open]')) command.focus();
    });
  }

  function messageBox(text, caption, blocking) {
    boxes.push({ text, caption: caption || 'Ombrice', blocking });
    setTimeout(showNextBox, 0);
  }

  // The saved games of one folder; names with a dot first are the temporaries of a save.
  function savesIn(folder) {
    let names = [];
    try {
      names = mod.FS.readdir(folder).filter((name) => !name.startsWith('.'));
    } catch (error) {
      names = [];
    }
    return names.map((name) => ({ name, path: `${folder}/${name}`, stat: mod.FS.stat(`${folder}/${name}`) }));
  }

  // Each game keeps its saves in a folder of its own under SAVES: the list is
  // the current game's, or every game's while none is played.
  function listSaves() {
    const folder = mod.UTF8ToString(mod._web_saves_folder());
    const folders = folder ? [folder]
      : savesIn(SAVES).filter((entry) => mod.FS.isDir(entry.stat.mode)).map((entry) => entry.path);
    return folders.flatMap(savesIn)
      .filter((entry) => mod.FS.isFile(entry.stat.mode))
      .sort((a, b) => a.name.localeCompare(b.name));
  }

  function savesDialog() {
    const list = $('saves-list');
    list.replaceChildren();
    const saves = listSaves();
    $('saves-empty').hidden = saves.length > 0;
    $('saves-table').hidden = saves.length === 0;
    for (const save of saves) {
      const row = document.createElement('tr');
      const name = document.createElement('td');
      name.textContent = save.name;
      const size = document.createElement('td');
      size.textContent = `${save.stat.size} bytes`;
      const when = document.createElement('td');
      when.textContent = new Date(save.stat.mtime).toLocaleString();
      const keep = document.createElement('td');
      const fetchButton = document.createElement('button');
      fetchButton.type = 'button';
      fetchButton.textContent = 'Download';
      fetchButton.setAttribute('aria-label', `Download ${save.name}`);
      // The file holds the bytes the game saved, nothing more: any player restores it.
      fetchButton.addEventListener('click', () => {
        download(new Blob([mod.FS.readFile(save.path)], { type: 'application/octet-stream' }), save.name);
      });
      keep.appendChild(fetchButton);
      const remove = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Delete';
      button.setAttribute('aria-label', `Delete ${save.name}`);
      button.addEventListener('click', () => {
        mod.FS.unlink(save.path);
        storageChanged();
        notice(`Deleted ${save.name}.`);
        savesDialog();
      });
      remove.appendChild(button);
      row.append(name, size, when, keep, remove);
      list.appendChild(row);
    }
    const playing = mod.UTF8ToString(mod._web_saves_folder()) !== '';
    $('save-upload').disabled = !playing;
    $('save-upload-note').hidden = playing;
    const dialog = $('saves-dialog');
    if (!dialog.open) showModal(dialog);
    const first = dialog.querySelector('tbody button') || dialog.querySelector('.dialog-buttons button');
    first.focus();
  }

  // A file the player brings in as a save of the current game. What cannot be
  // one is refused, and a save of the same name is replaced only when the player says so.
  async function uploadSave(file) {
    const caption = 'Upload a saved game';
    const limit = mod._web_upload_save_limit();
    if (limit === 0) {
      messageBox('Open a game first: a saved game is uploaded into the saves of the game being played.', caption, false);
      return;
    }
    const plain = withString(file.name, (pointer) => mod.UTF8ToString(mod._web_upload_save_name(pointer)));
    if (!plain) {
      messageBox(`"${file.name}" is not a name a saved game can have.`, caption, false);
      return;
    }
    if (file.size === 0 || file.size > limit) {
      messageBox(file.size === 0 ? `${plain} is empty: it is not a saved game.`
        : `${plain} is not a saved game of ${currentTitle || 'this game'}: it holds ${file.size} bytes, and a save of this game holds at most ${limit}.`, caption, false);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const folder = mod.UTF8ToString(mod._web_saves_folder());
    if (mod.FS.analyzePath(`${folder}/${plain}`).exists && !(await askReplaceSave(plain, true))) return;
    const pointer = mod._malloc(bytes.length);
    let stored = 0;
    try {
      mod.HEAPU8.set(bytes, pointer);
      stored = withString(plain, (name) => mod._web_upload_save(name, pointer, bytes.length));
    } finally {
      mod._free(pointer);
    }
    if (!stored) {
      messageBox(`${plain} could not be stored.`, caption, false);
      return;
    }
    notice(`Uploaded ${plain}.`);
    savesDialog();
  }

  function askReplaceSave(name, uploaded) {
    const dialog = $('upload-replace-dialog');
    $('upload-replace-text').textContent = uploaded
      ? `There is already a saved game named ${name}. Replace it with the uploaded file?`
      : `There is already a saved game named ${name}. Replace it?`;
    dialog.returnValue = '';
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'replace'), { once: true });
      showModal(dialog);
    });
  }

  function setUpSaveUpload() {
    const chooser = $('save-upload');
    chooser.addEventListener('change', async () => {
      const [file] = chooser.files;
      chooser.value = '';
      if (file) await uploadSave(file);
    });
  }

  let nameForSave = false;

  // The box offers the name last used for the game (else, for a save, the
  // game's own name) and lists the game's saves to pick from.
  function askSaveName(saving) {
    nameForSave = saving;
    $('name-caption').textContent = saving ? 'Save the game' : 'Restore a saved game';
    $('name-label').textContent = saving ? 'Save the game as' : 'Name of the saved game to restore';
    const choices = $('name-choices');
    choices.replaceChildren(...listSaves().map((save) => Object.assign(document.createElement('option'), { value: save.name })));
    const input = $('name-input');
    input.value = mod.UTF8ToString(mod._web_save_default_name(saving ? 1 : 0));
    showNameDialog();
  }

  function showNameDialog() {
    const dialog = $('name-dialog');
    const input = $('name-input');
    dialog.returnValue = '';
    setTimeout(() => { showModal(dialog); input.focus(); input.select(); }, 0);
  }

  function setUpNameDialog() {
    const dialog = $('name-dialog');
    dialog.addEventListener('close', async () => {
      const name = dialog.returnValue === 'ok' ? $('name-input').value.trim() : '';
      // Replacing a save asks first; "Keep the old one" goes back to the name. The
      // save is stored under the name made plain, which is the one that may exist.
      const plain = name ? withString(name, (pointer) => mod.UTF8ToString(mod._web_upload_save_name(pointer))) : '';
      if (plain && nameForSave && listSaves().some((save) => save.name === plain) && !(await askReplaceSave(plain, false))) {
        showNameDialog();
        return;
      }
      withString(name, (pointer) => mod._web_save_name_answer(pointer));
      scheduleWake();
      command.focus();
    });
  }

  function showAbout(caption, text) {
    messageBox(text, caption, false);
  }

  function showHelp() {
    const dialog = $('help-dialog');
    if (!dialog.open) showModal(dialog);
  }

  // ---- Opening games ----------------------------------------------------------------

  function baseName(name) {
    const plain = name.replace(/^.*[\\/]/, '');
    const dot = plain.lastIndexOf('.');
    return (dot > 0 ? plain.slice(0, dot) : plain).replace(/[^A-Za-z0-9._ -]/g, '_').slice(0, 100) || 'game';
  }

  function extension(name) {
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
  }

  function ensureFolder(path) {
    try { mod.FS.mkdir(path); } catch (error) { /* already there */ }
  }

  // ---- Game titles and the game in progress ----------------------------------------

  // The title each stored game was opened under: the bundled game's own, or
  // its file's base name. Kept beside the games, so that the resume question
  // names the game as it was named before the reload.
  function storedTitles() {
    try {
      const titles = JSON.parse(new TextDecoder().decode(mod.FS.readFile(TITLES)));
      return titles && typeof titles === 'object' ? titles : {};
    } catch (error) {
      return {};
    }
  }

  function rememberTitle(base, title) {
    const titles = storedTitles();
    titles[base] = title;
    try { mod.FS.writeFile(TITLES, JSON.stringify(titles)); } catch (error) { /* the base name stands in */ }
  }

  function titleOf(path) {
    const base = path.replace(/^.*\//, '').replace(/\.omb$/, '');
    const titles = storedTitles();
    return Object.hasOwn(titles, base) && typeof titles[base] === 'string' && titles[base] ? titles[base] : base;
  }

  let currentTitle = '';
  let played = false;  // the player has given the open game a command, or resumed it

  function gameState() {
    return ready ? mod._web_game_state() : GAME_STATE.NONE;
  }

  // What stands on the screen while no game is open, and the one-click game with it.
  function showGameState() {
    const state = gameState();
    const none = state !== GAME_STATE.OPENING && state !== GAME_STATE.PLAYING;
    $('no-game').hidden = !none;
    document.body.dataset.game = ['none', 'opening', 'playing', 'ended', 'failed'][state] || 'none';
    if (!none) return;
    document.title = 'Ombrice';
    let text = 'No game is open.';
    if (state === GAME_STATE.ENDED) text = `${currentTitle || 'The game'} has ended.`;
    if (state === GAME_STATE.FAILED) text = `${currentTitle || 'The game'} could not be opened: ${mod.UTF8ToString(mod._web_load_error())}.`;
    $('no-game-text').textContent = text;
  }

  // Before a game in progress is thrown away, the player is asked; true to go ahead.
  function mayReplaceGame() {
    if (gameState() !== GAME_STATE.PLAYING || !played) return Promise.resolve(true);
    const dialog = $('replace-dialog');
    $('replace-text').textContent =
      `This ends ${currentTitle}, and what you have done since you last saved it is lost.`;
    dialog.returnValue = '';
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(dialog.returnValue === 'replace'), { once: true });
      showModal(dialog);
    });
  }

  // Stores a game's files under one base name (as the shell finds pictures and
  // hints beside the game file) and opens it. Files: [{name, bytes}].
  async function storeAndOpen(files, title) {
    const games = files.filter((file) => extension(file.name) === 'omb');
    if (games.length !== 1) {
      withString('', (pointer) => mod._web_open(pointer));
      scheduleRefresh();
      return;
    }
    if (!await mayReplaceGame()) return;
    const base = baseName(games[0].name);
    ensureFolder(GAMES);
    for (const kind of ['omb', 'gfx', 'hnt']) {
      const path = `${GAMES}/${base}.${kind}`;
      const matching = files.filter((file) => extension(file.name) === kind);
      const file = matching.find((candidate) => baseName(candidate.name) === base) || (matching.length === 1 ? matching[0] : null);
      // A sibling left from an earlier game of the same name must not be taken for this one's.
      try { mod.FS.unlink(path); } catch (error) { /* none */ }
      if (file) mod.FS.writeFile(path, file.bytes);
    }
    currentTitle = title || base;
    rememberTitle(base, currentTitle);
    storageChanged();
    played = false;
    restartTranscript();
    withString(`${GAMES}/${base}.omb`, (pointer) => mod._web_open(pointer));
    document.title = `${currentTitle} - Ombrice`;
    scheduleRefresh();
  }

  async function readFiles(list) {
    const files = [];
    for (const file of list) files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    return files;
  }

  function openDialog() {
    const dialog = $('open-dialog');
    $('open-files').value = '';
    dialog.returnValue = '';
    if (!dialog.open) showModal(dialog);
  }

  function setUpOpening() {
    const dialog = $('open-dialog');
    const chooser = $('open-files');
    chooser.addEventListener('change', async () => {
      if (chooser.files.length === 0) return;
      const files = await readFiles(chooser.files);
      dialog.close('chosen');
      storeAndOpen(files);
    });
    // A cancelled choice is no failure: nothing is said and the running game goes on.
    dialog.addEventListener('close', () => {
      if (!document.querySelector('dialog[open]')) command.focus();
    });
    const hint = $('drop-hint');
    let depth = 0;
    document.addEventListener('dragenter', (event) => {
      if (!event.dataTransfer || ![...event.dataTransfer.types].includes('Files')) return;
      ++depth;
      hint.hidden = false;
    });
    document.addEventListener('dragleave', () => {
      if (depth > 0 && --depth === 0) hint.hidden = true;
    });
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', async (event) => {
      event.preventDefault();
      depth = 0;
      hint.hidden = true;
      if (!ready || !event.dataTransfer || event.dataTransfer.files.length === 0) return;
      if (dialog.open) dialog.close('chosen');
      storeAndOpen(await readFiles(event.dataTransfer.files));
    });
  }

  let bundled = null;

  async function loadBundledManifest() {
    try {
      const response = await fetch('games/bundled.json', { cache: 'no-cache' });
      if (response.ok) bundled = await response.json();
    } catch (error) {
      bundled = null;
    }
    const button = $('demo-button');
    button.hidden = !bundled;
    if (bundled && bundled.title) button.textContent = `Play ${bundled.title}`;
  }

  async function openBundled() {
    if (!bundled) return;
    const files = [];
    for (const name of bundled.files) {
      const response = await fetch(`games/${name}`);
      if (response.ok) files.push({ name, bytes: new Uint8Array(await response.arrayBuffer()) });
    }
    await storeAndOpen(files, bundled.title);
    command.focus();
  }

  function closeGame() {
    notice('The game is closed.');
    document.title = 'Ombrice';
  }

  // ---- The picture: its pane, or the floating window --------------------------------------

  // The pane goes beside the story when the screen is more than PANE_BESIDE_RATIO
  // times as wide as it is tall and either a text of MEASURE_CHARS a line and
  // the picture at its own size fit side by side (the pane then takes at most
  // half the width) or, on a screen too narrow for that (a phone on its side),
  // the picture at its own size takes at most PANE_BESIDE_SHARE of the width
  // (which the pane then takes). Otherwise it goes above the text and takes at
  // most PANE_ABOVE_SHARE of the height.
  const PANE_BESIDE_RATIO = 1.2;
  const PANE_BESIDE_SHARE = 1 / 3;
  const PANE_ABOVE_SHARE = 0.45;
  const picture = { width: 0, height: 0 };
  // Where the floating window is, or would be: the position the shell keeps.
  const floatingAt = { left: 0, top: 0 };
  let pointerDown = null;

  const pictureFloats = () => pageSetting(PICTURE_PLACE) === 'floating';
  const docked = () => panel.classList.contains('docked');

  function pictureWindow(operation, left, top, width, height) {
    if (operation === PICTURE.CREATE) {
      canvas.width = picture.width = width;
      canvas.height = picture.height = height;
      floatingAt.left = left;
      floatingAt.top = top;
      panel.hidden = false;
      document.body.dataset.picture = 'shown';
      // Painting takes the picture lock, which is held while the window is created.
      setTimeout(paintPicture, 0);
      setTimeout(animate, 0);
      // The module lays the console out again when the pane took room from it.
      return layPicture();
    }
    if (operation === PICTURE.MOVE) {
      if (docked()) Object.assign(floatingAt, { left, top });
      else placePanel(left, top);
      return false;
    }
    panel.hidden = true;
    pointerDown = null;
    document.body.dataset.picture = 'none';
    return layPicture();
  }

  // Pixel art keeps whole pixels: a picture that fits at its own size is shown
  // at the largest whole multiple that fits, one that does not is made smaller to fit.
  function showAtScale(scale) {
    canvas.style.width = `${Math.round(picture.width * scale)}px`;
    canvas.style.height = `${Math.round(picture.height * scale)}px`;
  }

  function fitScale(roomWidth, roomHeight) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    const fit = Math.min(roomWidth / picture.width, roomHeight / picture.height);
    return fit >= 1 ? Math.floor(fit) : Math.max(fit, 0.05);
  }

  // Places the picture for the screen's shape and the setting; true when the
  // console's room may have changed with it.
  function layPicture() {
    let pane = 'none';
    if (!panel.hidden && !pictureFloats()) {
      const width = screen.clientWidth;
      const height = screen.clientHeight;
      const title = panel.querySelector('.picture-title').offsetHeight;
      const scrollBar = scroller.offsetWidth - scroller.clientWidth;
      const textRoom = (MEASURE_CHARS + GUTTER_CHARS + RIGHT_MARGIN_CHARS) * page.charWidth + scrollBar;
      // Less the pane's border.
      const wide = width > PANE_BESIDE_RATIO * height;
      let besideRoom = Math.min(width - textRoom, Math.floor(width / 2)) - 1;
      if (besideRoom < picture.width) besideRoom = Math.floor(width * PANE_BESIDE_SHARE) - 1;
      pane = wide && besideRoom >= picture.width ? 'beside' : 'above';
      if (pane === 'beside') showAtScale(fitScale(besideRoom, height - title - 1));
      else showAtScale(fitScale(width - 2, Math.floor(height * PANE_ABOVE_SHARE) - title - 1));
      panel.style.left = panel.style.top = '';
    }
    const before = screen.dataset.pane || 'none';
    panel.classList.toggle('docked', pane !== 'none');
    screen.dataset.pane = pane;
    if (!panel.hidden && pane === 'none') {
      // Large enough to see on a wide screen.
      const scale = picture.width <= 160 && screen.clientWidth >= picture.width * 2 + 100 &&
        screen.clientHeight >= picture.height * 2 + 60 ? 2 : 1;
      showAtScale(scale);
      placePanel(floatingAt.left, floatingAt.top);
    }
    return pane !== 'none' || before !== pane;
  }

  // The whole floating window stays on the screen; one larger than the screen
  // keeps its top left corner, and so its title bar, in view.
  function placePanel(left, top) {
    const right = Math.max(screen.clientWidth - panel.offsetWidth, 0);
    const bottom = Math.max(screen.clientHeight - panel.offsetHeight, 0);
    floatingAt.left = Math.min(Math.max(left, 0), right);
    floatingAt.top = Math.min(Math.max(top, 0), bottom);
    panel.style.left = `${floatingAt.left}px`;
    panel.style.top = `${floatingAt.top}px`;
  }

  function picturePosition() {
    return { left: floatingAt.left, top: floatingAt.top };
  }

  function paintPicture() {
    if (panel.hidden) return;
    const pixels = mod._web_picture_pixels();
    if (!pixels) return;
    const width = mod._web_picture_width();
    const height = mod._web_picture_height();
    const image = new ImageData(new Uint8ClampedArray(mod.HEAPU8.slice(pixels, pixels + width * height * 4)), width, height);
    canvas.getContext('2d').putImageData(image, 0, 0);
  }

  // The animation's ticks, every ANIMATION_TICK_MS while the shown picture
  // plays: a timer rather than every frame the screen draws, since the ticks
  // keep the animation's own rate.
  let animationTimer = null;

  function animate() {
    animationTimer = null;
    if (!ready || panel.hidden || !mod._web_animation_playing()) return;
    if (mod._web_animation_tick()) paintPicture();
    animationTimer = setTimeout(animate, ANIMATION_TICK_MS);
  }

  function showAnimationSetting() {
    $('animation-item').setAttribute('aria-checked', mod._web_animation_enabled() ? 'true' : 'false');
  }

  function toggleAnimation() {
    runCommand(COMMAND.ANIMATION);
    mod._web_save_settings();
    showAnimationSetting();
    paintPicture();
    if (animationTimer === null) animate();
  }

  // A player who prefers reduced motion and has not chosen yet sees still pictures.
  function setUpAnimation() {
    const store = storage();
    const chosen = store && store.getItem('Animation') !== null;
    if (!chosen && window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches) {
      mod._web_animation_reduce_motion();
    }
    showAnimationSetting();
  }

  // ---- Diagnostics -------------------------------------------------------------------

  // The pane keeps the last lines; the core limits them to a few a second.
  const DIAGNOSTIC_LINES = 200;

  function showDiagnosticsSetting() {
    const on = mod._web_diagnostics_enabled() !== 0;
    $('diagnostics-item').setAttribute('aria-checked', on ? 'true' : 'false');
    const pane = $('diagnostics');
    if (pane.hidden !== on) return;
    pane.hidden = !on;
    relayout();
  }

  function toggleDiagnostics() {
    mod._web_diagnostics_toggle();
    mod._web_save_settings();
    showDiagnosticsSetting();
  }

  function diagnostic(line) {
    const list = $('diagnostics-lines');
    const item = document.createElement('div');
    item.textContent = line;
    list.append(item);
    while (list.childElementCount > DIAGNOSTIC_LINES) list.firstElementChild.remove();
    list.scrollTop = list.scrollHeight;
  }

  // The pane opened or folded leaves the console another height.
  function setUpDiagnostics() {
    $('diagnostics').addEventListener('toggle', relayout);
  }

  function pictureShown(number) {
    const place = statusText().split('\t')[0].trim();
    const label = place ? `Picture ${number} of the game, at ${place}` : `Picture ${number} of the game`;
    canvas.setAttribute('aria-label', label);
    notice(`${label} is shown.`);
  }

  function panelPoint(event) {
    const box = panel.getBoundingClientRect();
    return { x: Math.round(event.clientX - box.left), y: Math.round(event.clientY - box.top) };
  }

  function setUpPicture() {
    panel.addEventListener('pointerdown', (event) => {
      if (event.target.closest('.picture-close') || event.button !== 0 || docked()) return;
      event.preventDefault();
      panel.setPointerCapture(event.pointerId);
      pointerDown = event.pointerId;
      const p = panelPoint(event);
      const at = picturePosition();
      mod._web_picture_press(at.left, at.top, p.x, p.y);
    });
    panel.addEventListener('pointermove', (event) => {
      if (pointerDown !== event.pointerId) return;
      const p = panelPoint(event);
      mod._web_picture_drag(p.x, p.y, 1);
    });
    const end = (event) => {
      if (pointerDown !== event.pointerId) return;
      pointerDown = null;
      mod._web_picture_release();
      command.focus();
    };
    panel.addEventListener('pointerup', end);
    panel.addEventListener('pointercancel', end);
    panel.addEventListener('keydown', (event) => {
      const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      if (event.key === 'Escape') {
        event.preventDefault();
        command.focus();
        return;
      }
      const step = steps[event.key];
      if (!step || docked()) return;
      event.preventDefault();
      // A key is a press, a drag by the step and a release.
      const at = picturePosition();
      mod._web_picture_press(at.left, at.top, 0, 0);
      mod._web_picture_drag(step[0] * PICTURE_KEY_STEP, step[1] * PICTURE_KEY_STEP, 1);
      mod._web_picture_release();
    });
    $('picture-close').addEventListener('click', () => {
      if (pictureWindow(PICTURE.DESTROY)) relayoutConsole();
      mod._web_picture_closed();
      command.focus();
    });
  }

  // ---- Settings in localStorage ---------------------------------------------------------

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  }

  function settingsOpen() {
    const store = storage();
    if (!store) return 0;
    return SETTING_NAMES.some((name) => store.getItem(name) !== null) ? 1 : 2;
  }

  // Values are kept as numbers a person can read and change: the position in
  // pixels, the gamma as a decimal.
  function settingsRead(name, size) {
    const store = storage();
    const text = store && store.getItem(name);
    if (text === null || text === undefined || text.trim() === '') return null;
    const value = Number(text);
    const bytes = new Uint8Array(size);
    const view = new DataView(bytes.buffer);
    if (size === 4 && Number.isInteger(value) && value >= -2147483648 && value <= 2147483647) {
      view.setInt32(0, value, true);
      return bytes;
    }
    if (size === 8 && Number.isFinite(value)) {
      view.setFloat64(0, value, true);
      return bytes;
    }
    return null;
  }

  function settingsWrite(name, bytes) {
    const store = storage();
    if (!store) return;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let text = null;
    if (bytes.length === 4) text = String(view.getInt32(0, true));
    if (bytes.length === 8) text = String(view.getFloat64(0, true));
    try {
      if (text !== null) store.setItem(name, text);
    } catch (error) { /* full or refused: settings of this run are lost */ }
  }

  // The page's own settings, beside the shell's: the text size in pixels (none:
  // the standard size), the colours ("light" or "dark"; none: as the system)
  // and where pictures go.
  function pageSetting(name) {
    const store = storage();
    return store ? store.getItem(name) : null;
  }

  function keepPageSetting(name, value) {
    const store = storage();
    if (!store) return;
    try {
      if (value === null) store.removeItem(name);
      else store.setItem(name, value);
    } catch (error) { /* full or refused: kept for this visit only */ }
  }

  function chosenFontSize() {
    const size = Number(pageSetting(FONT_SIZE));
    return Number.isInteger(size) && size >= FONT_SIZES.least && size <= FONT_SIZES.most ? size : null;
  }

  function chosenColours() {
    const colours = pageSetting(COLOURS);
    return colours === 'light' || colours === 'dark' ? colours : 'system';
  }

  const darkSystem = window.matchMedia('(prefers-color-scheme: dark)');

  function applyColours() {
    const colours = chosenColours();
    document.documentElement.dataset.theme = colours === 'system' ? (darkSystem.matches ? 'dark' : 'light') : colours;
  }

  // A new size lays the console out again, as a new window size does.
  function applyFontSize() {
    const size = chosenFontSize();
    if (size === null) document.documentElement.style.removeProperty('--font-size');
    else document.documentElement.style.setProperty('--font-size', `${size}px`);
    if (ready) relayout();
    else measureCell();
  }

  function fontDialog() {
    const size = chosenFontSize();
    const sizes = $('font-size');
    sizes.value = size === null ? '' : String(size);
    // A size written by hand that the list lacks shows as none chosen.
    if (sizes.selectedIndex < 0) sizes.value = '';
    for (const choice of document.querySelectorAll('input[name="colours"]')) choice.checked = choice.value === chosenColours();
    const place = pictureFloats() ? 'floating' : 'pane';
    for (const choice of document.querySelectorAll('input[name="picture-place"]')) choice.checked = choice.value === place;
    const dialog = $('font-dialog');
    if (!dialog.open) showModal(dialog);
  }

  function setUpAppearance() {
    applyColours();
    darkSystem.addEventListener('change', applyColours);
    $('font-size').addEventListener('change', (event) => {
      keepPageSetting(FONT_SIZE, event.target.value || null);
      applyFontSize();
    });
    for (const choice of document.querySelectorAll('input[name="colours"]')) {
      choice.addEventListener('change', () => {
        keepPageSetting(COLOURS, choice.value === 'system' ? null : choice.value);
        applyColours();
      });
    }
    for (const choice of document.querySelectorAll('input[name="picture-place"]')) {
      choice.addEventListener('change', () => {
        keepPageSetting(PICTURE_PLACE, choice.value === 'floating' ? 'floating' : null);
        relayout();
      });
    }
    // What the player chose in another tab of the page.
    window.addEventListener('storage', (event) => {
      if (event.key === COLOURS) applyColours();
      if (event.key === FONT_SIZE) applyFontSize();
      if (event.key === PICTURE_PLACE) relayout();
    });
  }

  // ---- Browser storage for games, saves and the autosave -------------------------------

  let syncTimer = null;
  let syncing = Promise.resolve();

  // One write-back at a time; one that never reports back holds up the next for a few seconds only.
  function syncNow() {
    const once = () => new Promise((resolve) => {
      const timer = setTimeout(resolve, 5000);
      mod.FS.syncfs(false, () => { clearTimeout(timer); resolve(); });
    });
    syncing = syncing.then(once);
    return syncing;
  }

  function storageChanged() {
    clearTimeout(syncTimer);
    syncTimer = setTimeout(() => { syncTimer = null; syncNow(); }, 150);
  }

  function mountStorage() {
    ensureFolder('/data');
    mod.FS.mount(mod.IDBFS, {}, '/data');
    return new Promise((resolve) => mod.FS.syncfs(true, () => resolve())).then(() => {
      ensureFolder(GAMES);
      ensureFolder(SAVES);
      ensureFolder('/data/resume');
    });
  }

  function offerResume() {
    const path = mod.UTF8ToString(mod._web_resume_game());
    if (!path) return;
    const title = titleOf(path);
    $('resume-text').textContent = `Go on with ${title} where you left off?`;
    const dialog = $('resume-dialog');
    dialog.returnValue = '';
    dialog.addEventListener('close', () => {
      if (dialog.returnValue === 'resume') {
        currentTitle = title;
        played = true;
        restartTranscript();
        mod._web_resume();
        document.title = `${title} - Ombrice`;
        scheduleRefresh();
      }
      command.focus();
    }, { once: true });
    showModal(dialog);
  }

  // ---- The object the module calls ------------------------------------------------------

  const page = {
    charWidth: 8,
    gameSleeps(reason, wake) {
      pendingWake = wake;
      if (reason === SLEEP.YIELD) scheduleWake();
      if (reason === SLEEP.EVENT) storageChanged();
      scheduleRefresh();
    },
    wakeGame: scheduleWake,
    metrics() {
      const width = story.clientWidth;
      const height = story.clientHeight;
      if (width <= 0 || height <= 0) return null;
      layColumn();
      return { textTop: 0, textWidth: column.width, textHeight: Math.max(height - MORE_ROOM, 0), lineHeight, charWidth: page.charWidth };
    },
    requestPaint,
    drawText(x, y, text, style, fill) {
      if (frame) frame.push({ x, y, text, style, fill });
    },
    caret(operation, a, b) {
      if (operation === CARET.CREATE) {
        caretExists = true;
        caretBox.style.width = `${a}px`;
        caretBox.style.height = `${lineHeight}px`;
      } else if (operation === CARET.DESTROY) {
        caretExists = false;
        caretShown = false;
      } else if (operation === CARET.SHOW) {
        caretShown = true;
      } else if (operation === CARET.HIDE) {
        caretShown = false;
      } else {
        caretBox.style.left = `${column.left + a}px`;
        caretBox.style.top = `${b}px`;
      }
      showCaret();
    },
    messageBox,
    askSaveName,
    settingsOpen,
    settingsRead,
    settingsWrite,
    pictureWindow,
    picturePosition,
    pictureShown,
    showHelp,
    showAbout,
    closeGame,
    storageChanged,
    diagnostic,
  };

  // ---- Start-up ---------------------------------------------------------------------------

  function setUpConsole() {
    command.addEventListener('keydown', onCommandKeyDown);
    command.addEventListener('keyup', onCommandKeyUp);
    command.addEventListener('input', () => { if (ready && !pageHeld()) typeDifference(); });
    command.addEventListener('focus', () => { if (ready) mod._web_focus(1); showCaret(); });
    command.addEventListener('blur', () => { if (ready) mod._web_focus(0); showCaret(); });
    document.addEventListener('keydown', onPageKeyDown);
    scroller.addEventListener('scroll', onScroll, { passive: true });
    // A tap or a click lets a held page go (not a press on the scroll bar, nor
    // one that moved: those scroll or select) and gives the typing back to the
    // command. A press that leaves text selected (a drag, a double click) does
    // neither: the text stays selected to be copied. A finger that scrolls makes no click.
    let pressedAt = null;
    screen.addEventListener('pointerdown', (event) => { pressedAt = { x: event.clientX, y: event.clientY }; });
    screen.addEventListener('click', (event) => {
      const moved = pressedAt !== null && Math.hypot(event.clientX - pressedAt.x, event.clientY - pressedAt.y) > TAP_SLOP;
      pressedAt = null;
      if (!ready || event.target.closest('.picture, .no-game') || storyTextSelected()) return;
      if (pageHeld() && !moved && !onScrollBar(event)) releasePage();
      // Unless the press was the first of a double click that selected a word since.
      setTimeout(() => { if (!storyTextSelected()) command.focus(); }, 0);
    });
    let resizeTimer = null;
    window.addEventListener('resize', () => {
      clearTimeout(resizeTimer);
      resizeTimer = setTimeout(relayout, 100);
    });
    const keep = () => { if (ready) { mod._web_save_settings(); syncNow(); } };
    window.addEventListener('pagehide', keep);
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') keep(); });
  }

  // The picture and the console laid out again for the room there is now.
  function relayout() {
    if (!ready) return;
    // The standard text size is smaller on a narrow screen.
    measureCell();
    layPicture();
    relayoutConsole();
  }

  function relayoutConsole() {
    if (!ready) return;
    mod._web_resize();
    requestPaint();
  }

  // Whatever closes a dialog, the typing goes back to the command.
  function setUpDialogs() {
    for (const dialog of document.querySelectorAll('dialog')) {
      dialog.addEventListener('close', () => {
        setTimeout(() => { if (!document.querySelector('dialog[open]')) command.focus(); }, 0);
      });
    }
  }

  async function start() {
    setUpDialogs();
    setUpMenus();
    setUpMessageBox();
    setUpNameDialog();
    setUpSaveUpload();
    setUpOpening();
    setUpPicture();
    setUpConsole();
    setUpAppearance();
    applyFontSize();
    mod = await createOmbrice({ ombricePage: page });
    await mountStorage();
    await loadBundledManifest();
    if (mod._web_start() === 0) return;
    setUpAnimation();
    setUpDiagnostics();
    ready = true;
    showDiagnosticsSetting();
    command.focus();
    mod._web_focus(1);
    // The game thread: it waits for a game at once, and never ends.
    mod.ccall('web_game_thread', null, [], [], { async: true });
    requestPaint();
    offerResume();
    document.body.dataset.ready = '1';
  }

  // For the page's own tests and for a person at the console: the storage
  // written so far reaches the browser's database when the promise settles.
  window.ombrice = {
    flushStorage: () => syncNow(),
    state: () => ({
      committed: mod._web_committed_count(),
      pageFull: mod._web_page_full(),
      inputActive: mod._web_input_active(),
      status: statusText(),
      scrolledBack: mod._web_scrolled_rows(),
      game: gameState(),
    }),
  };

  start();
})();
