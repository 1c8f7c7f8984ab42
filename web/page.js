// The page around the program: it keeps the chosen season in the browser's storage,
// starts the program (tallypick.js and its wasm) on it, draws the frames the
// program shows, hands it the keys, offers the season file for download and
// upload, and imports a season from a games file. The program itself is the same
// as on a terminal; its side of this is src/console/web/web_backend.cpp and
// app/web_main.cpp.
'use strict';

// In a task of its own, not in the one that ends the page's parsing: no task at the
// start is long. (The parentheses around the function ask the browser to compile it
// as the file loads, not when it is called.)
setTimeout((() => {
  const ROWS = 25;
  const COLS = 80;
  // A frame's cells come as in the PC's text memory: two bytes each, character and attribute.
  const CELL_BYTES = 2;
  // The VGA's cursor turns on or off every 16 frames of its 70 Hz text mode.
  const CURSOR_BLINK_MS = 229;
  // A tab started while another leaves (a reload) waits this long for the season
  // before it says the season is busy (and goes on waiting).
  const LOCK_WAIT_MS = 2000;

  const $ = (id) => document.getElementById(id);
  const screenElement = $('screen');
  const cursorElement = $('cursor');
  const borderElement = $('border');

  // For the tests and the figures: frames drawn, the times in ms from a key to its
  // frame shown and to the browser's frame that draws it, and the keys handed to the
  // program (their numbers).
  const figures = { framesShown: 0, keyTimings: [], keyFrames: [], keysHanded: [] };
  window.tallypickPage = figures;

  const setState = (state) => { document.body.dataset.state = state; };
  const say = (text) => { $('message').textContent = text; };

  // ---- The screen --------------------------------------------------------

  // The cells start as the PC's do, blanks in light grey on black (attribute 7, the
  // style sheet's colours for a cell without a class), so that the first frame
  // changes only the cells it writes, and the program's colours, when they come, none.
  // A row is a span for each run of cells in the same colours: a few spans, not 80,
  // so that a frame that changes the whole screen is quick to draw. The rows are laid
  // out a few at a time (page.css: .row.waiting), each of the browser's frames short.
  const BLANK = 32;
  const POWER_ON_ATTRIBUTE = 7;
  const ROWS_A_FRAME = 5;
  const rowTemplate = document.createElement('div');
  rowTemplate.className = 'row waiting';
  rowTemplate.setAttribute('aria-hidden', 'true');  // read from the screen's text below
  rowTemplate.innerHTML = `<span>${' '.repeat(COLS)}</span>`;
  const rowElements = Array.from({ length: ROWS }, () => rowTemplate.cloneNode(true));
  // What each cell shows now: character and attribute.
  const onView = new Int16Array(ROWS * COLS * CELL_BYTES);
  for (let i = 0; i < ROWS * COLS; ++i) {
    onView[CELL_BYTES * i] = BLANK;
    onView[CELL_BYTES * i + 1] = POWER_ON_ATTRIBUTE;
  }
  // The colours of an attribute, as a run's classes: its foreground and its background
  // (the blink bit shows as nothing), so that cells differing in it alone share a run.
  const LOOK_BITS = 0x7f;
  const lookClass = Array.from({ length: LOOK_BITS + 1 }, (_, look) => `f${look & 15} b${look >> 4}`);

  // Placed once the screen's size is known, waiting to be laid out (page.js's end).
  function placeRows() {
    const rows = document.createDocumentFragment();
    rows.append(...rowElements);
    screenElement.insertBefore(rows, screenElement.firstChild);
  }

  // The rows laid out a few at a time, a step of the start each (page.js's end).
  const rowSteps = Array.from({ length: Math.ceil(ROWS / ROWS_A_FRAME) }, (_, step) => () => {
    const from = step * ROWS_A_FRAME;
    for (const line of rowElements.slice(from, from + ROWS_A_FRAME)) line.classList.remove('waiting');
  });
  let characters = [];
  let colours = [];
  let cursorBlink = null;

  // The program's colours and characters, sent once as it starts.
  function start(palette, charset) {
    colours = Array.from({ length: 16 }, (_, i) =>
      `rgb(${palette[3 * i]}, ${palette[3 * i + 1]}, ${palette[3 * i + 2]})`);
    characters = Array.from(charset, (codePoint) => String.fromCodePoint(codePoint));
    keepSiteOffline();
    const rules = colours.map((colour, i) => `#screen .f${i} { color: ${colour}; }\n` +
      (i < 8 ? `#screen .b${i} { background-color: ${colour}; }\n` : '')).join('');
    const style = document.createElement('style');
    style.textContent = rules;
    document.head.appendChild(style);
    setState('running');
  }

  // A row drawn again from what its cells show: its spans kept where they can be, one a run.
  function drawRow(line) {
    const element = rowElements[line];
    let span = element.firstElementChild;
    for (let col = 0; col < COLS;) {
      const first = CELL_BYTES * (line * COLS + col);
      const look = onView[first + 1] & LOOK_BITS;
      let text = '';
      for (let at = first; col < COLS && (onView[at + 1] & LOOK_BITS) === look; ++col, at += CELL_BYTES) {
        text += characters[onView[at]];
      }
      if (span === null) {
        span = document.createElement('span');
        span.appendChild(document.createTextNode(''));
        element.appendChild(span);
      }
      if (span.className !== lookClass[look]) span.className = lookClass[look];
      if (span.firstChild.data !== text) span.firstChild.data = text;
      span = span.nextElementSibling;
    }
    while (span !== null) {
      const next = span.nextElementSibling;
      span.remove();
      span = next;
    }
  }

  function show(memory, border, cursorShown, row, col, selected) {
    for (let line = 0; line < ROWS; ++line) {
      let changed = false;
      for (let i = CELL_BYTES * line * COLS, end = i + CELL_BYTES * COLS; i < end; i += CELL_BYTES) {
        if (onView[i] !== memory[i]) {
          onView[i] = memory[i];
          linesChanged[line] = 1;
          changed = true;
        }
        if (onView[i + 1] !== memory[i + 1]) {
          onView[i + 1] = memory[i + 1];
          changed = true;
        }
      }
      if (changed) drawRow(line);
    }
    borderElement.style.backgroundColor = colours[border & 15];
    placeCursor(cursorShown, row, col);
    if (!waitedInVain) readOut(selected);
    figures.framesShown += 1;
    if (keyPressedAt !== null) {
      const at = keyPressedAt;
      figures.keyTimings.push(performance.now() - at);
      // The browser's frame that draws it: the next one, its work done by the task after.
      requestAnimationFrame(() => setTimeout(() => figures.keyFrames.push(performance.now() - at), 0));
      keyPressedAt = null;
    }
  }

  function placeCursor(shown, row, col) {
    if (!shown) {
      cursorElement.hidden = true;
      clearInterval(cursorBlink);
      cursorBlink = null;
      return;
    }
    // The style sheet places it from the cell's row and column: no layout is read here.
    const attr = onView[CELL_BYTES * ((row - 1) * COLS + (col - 1)) + 1];
    cursorElement.style.setProperty('--row', row - 1);
    cursorElement.style.setProperty('--col', col - 1);
    cursorElement.style.backgroundColor = colours[attr & 15];
    cursorElement.classList.remove('off');
    cursorElement.hidden = false;
    if (cursorBlink === null) {
      cursorBlink = setInterval(() => cursorElement.classList.toggle('off'), CURSOR_BLINK_MS);
    }
  }

  // ---- The screen as text, for a screen reader ----------------------------------

  // The screen's 25 lines in a live region the screen reader reads out politely,
  // each line changed only when its text has: what a frame changes is what is read.
  // Shades, blocks and box lines are no words and are not read out, nor the score
  // form's cursor "_"; nor are the frames of its blink, drawn while no key comes.
  const NOT_READ = /[\u2500-\u25a0_]/g;
  const textElement = document.createElement('div');
  textElement.id = 'screen-text';
  textElement.setAttribute('aria-live', 'polite');
  const lineElements = Array.from({ length: ROWS }, () => {
    const line = document.createElement('div');
    // Read whole when it changes, the words that stayed with the ones that did.
    line.setAttribute('aria-atomic', 'true');
    line.appendChild(document.createTextNode(''));
    textElement.appendChild(line);
    return line;
  });
  screenElement.insertBefore(textElement, cursorElement);
  const linesChanged = new Uint8Array(ROWS);
  const selectedMark = document.createElement('span');
  selectedMark.textContent = ', selected';
  let selectedLine = -1;

  const lineText = (row) => {
    let text = '';
    for (let col = 0; col < COLS; ++col) text += characters[onView[CELL_BYTES * (row * COLS + col)]];
    return text.replace(NOT_READ, ' ').replace(/\s+/g, ' ').trim();
  };

  // The highlighted item's line ends in ", selected" (the program marks the item).
  function readOut(selected) {
    for (let row = 0; row < ROWS; ++row) {
      if (!linesChanged[row]) continue;
      linesChanged[row] = 0;
      const text = lineText(row);
      const words = lineElements[row].firstChild;
      if (words.data !== text) words.data = text;
    }
    const line = selected && selected.length > 0 ? selected.row - 1 : -1;
    if (line !== selectedLine) {
      selectedMark.remove();
      if (line >= 0) lineElements[line].appendChild(selectedMark);
      selectedLine = line;
    }
  }

  // ---- The screen's size --------------------------------------------------------

  // The screen with its border at the font's own size: 80 cells of 9 pixels and two
  // of 18 beside them, 25 rows of 16 and two of 16 above and below.
  const CELL_WIDTH = 9;
  const CELL_HEIGHT = 16;
  const SCREEN_WIDTH = COLS * CELL_WIDTH + 4 * CELL_WIDTH;
  const SCREEN_HEIGHT = ROWS * CELL_HEIGHT + 2 * CELL_HEIGHT;
  const mainElement = document.querySelector('main');
  const stageElement = $('stage');
  const sideElement = $('side');

  // The cell's height in pixels for the room there is: a whole multiple of 16 wins
  // over a size at most a ninth larger, so the glyphs stay on whole pixels where they
  // can; between, any size (in 64ths of a pixel, as the browser lays out).
  function cellHeightFor(roomWidth, roomHeight) {
    const height = CELL_HEIGHT * Math.min(roomWidth / SCREEN_WIDTH, roomHeight / SCREEN_HEIGHT);
    const whole = Math.floor(height / CELL_HEIGHT);
    if (whole >= 1 && height - whole * CELL_HEIGHT <= (whole * CELL_HEIGHT) / 9) return whole * CELL_HEIGHT;
    return Math.max(Math.floor(height * 64) / 64, 1);
  }

  // The largest screen beside the panel, or below it when the window is too narrow
  // for the screen at the font's own size beside the panel; in both the whole screen
  // is in the window, and beside the panel the whole page is.
  function sizeScreen() {
    const room = (below) => {
      mainElement.classList.toggle('below', below);
      const style = getComputedStyle(mainElement);
      const across = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
      const down = parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
      // What the stage holds besides the screen: the key pad, if shown, and the line under it.
      const under = stageElement.offsetHeight - borderElement.offsetHeight;
      const width = document.documentElement.clientWidth - across -
        (below ? 0 : parseFloat(style.columnGap) + outerWidth(sideElement));
      // Beside the screen the panel has the same height (and scrolls within it).
      const panel = window.innerHeight - down - (below ? 0 : document.querySelector('footer').offsetHeight);
      return { width, height: panel - under, panel };
    };
    // The lines under the screen wrap to its width: once more when they take other room.
    for (let tries = 0; tries < 3; ++tries) {
      let { width, height, panel } = room(false);
      if (width < SCREEN_WIDTH) ({ width, height, panel } = room(true));
      if (mainElement.classList.contains('below')) {
        mainElement.style.removeProperty('--panel-height');
      } else {
        mainElement.style.setProperty('--panel-height', `${Math.max(panel, 0)}px`);
      }
      const cellHeight = `${cellHeightFor(width, height)}px`;
      if (borderElement.style.getPropertyValue('--cell-height') === cellHeight) break;
      borderElement.style.setProperty('--cell-height', cellHeight);
    }
  }

  // The screen sized and its cells spaced for that size.
  function fitScreen() {
    sizeScreen();
    spaceCells();
  }

  // A run of cells is drawn as cells of their own were: each glyph a cell's width after
  // the one before, the width the browser gives an element of one cell (the glyph's
  // advance rounded up to a 64th of a pixel). The rows' letter spacing (page.css:
  // --cell-spacing) makes up the difference from the glyph's own advance, measured over
  // 4096 glyphs, whose width is a whole number of 64ths for an advance in 65536ths.
  const PROBE_GLYPHS = 4096;
  const probes = document.createElement('div');
  probes.id = 'cell-probes';
  probes.hidden = true;
  probes.setAttribute('aria-hidden', 'true');
  probes.innerHTML = `<span>\u2588</span><span>${'\u2588'.repeat(PROBE_GLYPHS)}</span>`;
  screenElement.appendChild(probes);

  function spaceCells() {
    probes.hidden = false;
    const [cell, glyphs] = [...probes.children].map((probe) => probe.getBoundingClientRect().width);
    probes.hidden = true;
    const advance = Math.round((glyphs / PROBE_GLYPHS) * 65536) / 65536;
    screenElement.style.setProperty('--cell-spacing', `${cell - advance}px`);
  }

  // The panel's width with its margins: the room it takes beside the screen.
  function outerWidth(element) {
    const style = getComputedStyle(element);
    return element.offsetWidth + parseFloat(style.marginLeft) + parseFloat(style.marginRight);
  }

  // A panel taller than its room takes the focus itself, so that the keyboard can
  // scroll it (the keys that scroll are then the browser's, the others the program's
  // as anywhere on the page); a panel that fits is no stop of Tab.
  function panelScrolls() {
    const scrolls = sideElement.scrollHeight > sideElement.clientHeight + 1;
    if (scrolls && sideElement.tabIndex !== 0) {
      sideElement.tabIndex = 0;
    } else if (!scrolls && sideElement.hasAttribute('tabindex')) {
      sideElement.removeAttribute('tabindex');
    }
  }
  // What the panel holds changes its height: a message, the keys opened, the ending.
  const panelSizes = new ResizeObserver(panelScrolls);
  panelSizes.observe(sideElement);
  for (const part of sideElement.children) panelSizes.observe(part);

  let fitPending = false;
  window.addEventListener('resize', () => {
    if (fitPending) return;
    fitPending = true;
    requestAnimationFrame(() => {
      fitPending = false;
      fitScreen();
    });
  });

  // ---- Calls into the program ---------------------------------------------

  // Calls `call` with the texts as C strings. The program is asleep in a wait when
  // the page calls it (a key, an upload); ccall would take that for an asynchronous
  // call, so the page calls the exports directly.
  function withStrings(texts, call) {
    const pointers = texts.map((text) => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const pointer = Module._malloc(size);
      Module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return call(...pointers);
    } finally {
      pointers.forEach((pointer) => Module._free(pointer));
    }
  }

  // ---- Keys -----------------------------------------------------------------

  const waitingKeys = [];
  let keyWaiter = null;  // the program's wait for a key: {resolve, timer}
  let keyPressedAt = null;
  // While a games file is imported the program takes no key: it must not save over
  // the season being rebuilt.
  let importing = false;
  let waitedInVain = false;  // the last wait ended with no key: the score form's blink

  // The keys that scroll the panel when it has the focus (it has when it scrolls).
  const PANEL_SCROLL_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', ' ']);

  const modifierBits = (event) =>
    (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);

  function onKeyDown(event) {
    if (document.body.dataset.state !== 'running' || importing) return;
    const target = event.target;
    if (target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
        target instanceof HTMLTextAreaElement) return;
    if (target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
    if (target === sideElement && PANEL_SCROLL_KEYS.has(event.key)) return;
    // Tab moves the page's focus as on any page, but on the score form's screen its boxes'.
    if (event.key === 'Tab' && (target !== screenElement || keysOfProgram === KEYS_OF_SCREENS)) return;
    if (handKey(event.code, event.key, modifierBits(event))) event.preventDefault();
  }

  // Gives the program the key of a keydown (or of the key pad, which sends the same):
  // false when the key is the browser's.
  function handKey(code, key, bits) {
    // While a games file is imported, no key: the program must not save over the season.
    if (document.body.dataset.state !== 'running' || importing) return false;
    const number = withStrings([code, key], (codeText, keyText) => Module._tp_browser_key(codeText, keyText, bits));
    if (number < 0) return false;
    figures.keysHanded.push(number);
    waitingKeys.push({ number, at: performance.now() });
    if (keyWaiter !== null) {
      const waiter = keyWaiter;
      keyWaiter = null;
      clearTimeout(waiter.timer);
      waiter.resolve(takeKey());
    }
    return true;
  }

  function takeKey() {
    waitedInVain = false;
    const key = waitingKeys.shift();
    keyPressedAt = key.at;
    return key.number;
  }

  // The next key's number, or -1 after `milliseconds` (negative: however long it takes).
  // One timer at most: nothing runs while the page waits.
  function nextKey(milliseconds) {
    if (waitingKeys.length > 0) return takeKey();
    if (!warmed && figures.framesShown > 0) warmUp();
    return new Promise((resolve) => {
      const timer = milliseconds < 0 ? null : setTimeout(() => {
        keyWaiter = null;
        waitedInVain = true;
        resolve(-1);
      }, milliseconds);
      keyWaiter = { resolve, timer };
    });
  }

  const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

  // What the keys are for, as the program tells it (console/backend.h, KeyUse): only
  // the score form takes Tab, and leaving it with typed entries loses them.
  const KEYS_OF_SCREENS = 0;
  const KEYS_OF_FORM_TYPED = 2;
  let keysOfProgram = KEYS_OF_SCREENS;
  function keyUse(use) {
    keysOfProgram = use;
  }

  document.addEventListener('keydown', onKeyDown);
  screenElement.addEventListener('mousedown', () => screenElement.focus());
  // A button that was clicked gives the keys back to the screen.
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', () => screenElement.focus());
  }

  // ---- The key pad -----------------------------------------------------------

  // For a touch screen without a keyboard: the keys the program uses, each tap the
  // keydown the keyboard sends for it (code, key and modifiers). Its own keys stand
  // under what they do. Shown at first where the device has touch and no mouse, and
  // then as the button last left it.
  const SHIFT = 1;
  const ALT = 4;
  const key = (label, code, name, modifiers = 0, meaning = '') => ({ label, code, name, modifiers, meaning });
  const digit = (n) => key(String(n), `Digit${n}`, String(n));
  const PAD_ROWS = [
    [key('Esc', 'Escape', 'Escape'), key('F1', 'F1', 'F1'), key('Tab', 'Tab', 'Tab'),
      key('Shift-Tab', 'Tab', 'Tab', SHIFT), key('Y', 'KeyY', 'y'), key('N', 'KeyN', 'n')],
    [1, 2, 3, 4, 5, 6, 7, 8, 9, 0].map(digit),
    [key('←', 'ArrowLeft', 'ArrowLeft'), key('↑', 'ArrowUp', 'ArrowUp'), key('↓', 'ArrowDown', 'ArrowDown'),
      key('→', 'ArrowRight', 'ArrowRight'), key('Backspace', 'Backspace', 'Backspace'), key('Del', 'Delete', 'Delete'),
      key('Enter', 'Enter', 'Enter')],
    [key('Alt-E', 'KeyE', 'e', ALT, 'Enter scores'), key('Alt-S', 'KeyS', 's', ALT, 'Store'),
      key('Alt-R', 'KeyR', 'r', ALT, 'Real scores'), key('Alt-D', 'KeyD', 'd', ALT, 'Done'),
      key('Alt-Q', 'KeyQ', 'q', ALT, 'Leave')],
  ];
  const ARROW_NAMES = { '←': 'Left', '↑': 'Up', '↓': 'Down', '→': 'Right' };
  const PAD_CHOICE = 'tallypick key pad';
  const padElement = $('keypad');
  const padToggle = $('keypad-toggle');

  for (const keys of PAD_ROWS) {
    const row = document.createElement('div');
    row.className = 'keypad-row';
    for (const each of keys) {
      const button = document.createElement('button');
      button.type = 'button';
      Object.assign(button.dataset, { code: each.code, key: each.name, modifiers: String(each.modifiers) });
      if (each.meaning) {
        button.className = 'meaning';
        button.append(Object.assign(document.createElement('span'), { textContent: each.meaning }),
          Object.assign(document.createElement('kbd'), { textContent: each.label }));
      } else {
        button.textContent = each.label;
        if (each.label.length > 3) button.className = 'wide';
      }
      if (ARROW_NAMES[each.label]) button.setAttribute('aria-label', ARROW_NAMES[each.label]);
      // A tap leaves the focus where it was (on the screen) ...
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      // ... and gives the program the key, as a keydown of it would.
      button.addEventListener('click', () => {
        if (document.body.dataset.state === 'running') handKey(each.code, each.name, each.modifiers);
      });
      row.appendChild(button);
    }
    padElement.appendChild(row);
  }

  function showPad(shown) {
    padElement.hidden = !shown;
    padToggle.textContent = shown ? 'Hide the key pad' : 'Show the key pad';
    padToggle.setAttribute('aria-expanded', String(shown));
  }

  padToggle.addEventListener('click', () => {
    showPad(padElement.hidden);
    fitScreen();
    try {
      localStorage.setItem(PAD_CHOICE, padElement.hidden ? 'hidden' : 'shown');
    } catch (unavailable) {
      // Storage refused: the choice lasts as long as the page.
    }
  });

  // The pad as it was left, or shown where there is touch and no keyboard.
  function showPadAsChosen() {
    let padChoice = null;
    try {
      padChoice = localStorage.getItem(PAD_CHOICE);
    } catch (unavailable) {
      padChoice = null;
    }
    showPad(padChoice ? padChoice === 'shown' : matchMedia('(hover: none) and (pointer: coarse)').matches);
  }

  // ---- The season in the browser's storage ----------------------------------

  const params = new URLSearchParams(location.search);
  const FIRST_SEASON = '1992';
  let year = FIRST_SEASON;
  let shippedFiles = [];
  // The files of every shipped season by year, as seasons/index.json lists them.
  let shippedSeasons = {};
  // Each season is its own folder and its own IndexedDB database (the folder's
  // path names it), so a tab only ever writes the season it holds the lock of.
  let folder = '';
  let keptSignature = '';
  let releaseSeason = () => {};

  const lockName = (season) => `tallypick season ${season}`;
  const heldElsewhere = (season) => `TallyPick is already running on the season ${season} in another tab or ` +
    'window; leave that one first (one program per season).';

  // One season's folder and its storage, on their own: FS.syncfs would sync every
  // season mounted, also one whose import is under way.
  const syncStorage = (path, fromStorage) => new Promise((resolve, reject) => {
    const { mount } = Module.FS.lookupPath(path).node;
    mount.type.syncfs(mount, fromStorage, (error) => (error ? reject(error) : resolve()));
  });

  const filesOf = (path) => Module.FS.readdir(path).filter((name) => name !== '.' && name !== '..');

  function makeFolder(path) {
    try {
      Module.FS.mkdir(path);
    } catch (exists) {
      // made before
    }
  }

  // The season's folder with what its storage holds.
  async function mountSeason(path) {
    makeFolder('/seasons');
    makeFolder(path);
    Module.FS.mount(Module.FS.filesystems.IDBFS, {}, path);
    await syncStorage(path, true);
  }

  // Fetches the files `names` of the shipped season `season` into `into`.
  async function fetchShipped(season, names, into) {
    for (const name of names) {
      const response = await fetch(`seasons/${season}/${encodeURIComponent(name)}`);
      if (!response.ok) throw new Error(`seasons/${season}/${name}: ${response.status} ${response.statusText}`);
      Module.FS.writeFile(`${into}/${name}`, new Uint8Array(await response.arrayBuffer()));
    }
  }

  // The season's files as they stand: names, sizes and times.
  const signature = () => filesOf(folder).map((name) => {
    const stat = Module.FS.stat(`${folder}/${name}`);
    return `${name}:${stat.size}:${stat.mtime.getTime()}`;
  }).join('|');

  function seasonChanged() { return signature() !== keptSignature; }

  let keeping = 0;  // stores under way: leaving the page now asks first

  async function keepSeason() {
    const now = signature();
    keeping += 1;
    try {
      await syncStorage(folder, false);
      keptSignature = now;
    } catch (error) {
      say(`The season could not be kept in this browser's storage (${error}); ` +
          'download the season file to keep what was entered.');
    } finally {
      keeping -= 1;
    }
  }

  // Brings the season from storage; the files it lacks (all of them on the first
  // visit) come from the shipped season. Nothing stored is ever replaced here.
  async function prepareSeason() {
    await mountSeason(folder);
    const present = new Set(filesOf(folder));
    if (shippedFiles.length === 0 && present.size === 0) {
      throw new Error(`the season ${year} was imported from a games file, and this browser's storage no longer ` +
                      'holds it: import the file again');
    }
    await fetchShipped(year, shippedFiles.filter((name) => !present.has(name)), folder);
    await syncStorage(folder, false);
    keptSignature = signature();
  }

  // The seasons imported here that the site does not ship, kept in this browser.
  const IMPORTED_KEY = 'tallypick imported seasons';

  function importedSeasons() {
    try {
      const years = JSON.parse(localStorage.getItem(IMPORTED_KEY) ?? '[]');
      return Array.isArray(years) ? years.filter((each) => /^\d{4}$/.test(each)) : [];
    } catch (error) {
      return [];
    }
  }

  function keepImported(season) {
    const years = new Set(importedSeasons()).add(season);
    localStorage.setItem(IMPORTED_KEY, JSON.stringify([...years].sort()));
  }

  // ---- Download and upload of the season's first file ------------------------

  const firstFile = () => `${year}.da1`;

  function download() {
    const bytes = Module.FS.readFile(`${folder}/${firstFile()}`);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = firstFile();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // The uploaded file is checked as the program checks its files at start-up,
  // beside copies of the season's other files; only a good one replaces the season's.
  async function upload(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const check = '/check';
    try {
      Module.FS.mkdir(check);
    } catch (exists) {
      for (const name of filesOf(check)) Module.FS.unlink(`${check}/${name}`);
    }
    for (const name of filesOf(folder)) {
      if (name !== firstFile()) Module.FS.writeFile(`${check}/${name}`, Module.FS.readFile(`${folder}/${name}`));
    }
    Module.FS.writeFile(`${check}/${firstFile()}`, bytes);
    const problem = withStrings([check], (path) => Module.UTF8ToString(Module._tp_check_season(path)));
    if (problem !== '') {
      say(`${file.name} was not taken, the season is as it was: ${problem}`);
      return;
    }
    if (!replacingAsked(file.name, bytes)) return;
    Module.FS.writeFile(`${folder}/${firstFile()}`, bytes);
    await keepSeason();
    if (!seasonChanged()) location.reload();
  }

  $('download').addEventListener('click', () => {
    if (document.body.dataset.state === 'running' || document.body.dataset.state === 'ended') download();
  });
  $('upload').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    // Also after the program has ended: a good file mends a season it could not start on.
    if (file && !importing && (document.body.dataset.state === 'running' || document.body.dataset.state === 'ended')) {
      upload(file).catch((error) => say(`${file.name} was not taken: ${error}`));
    }
    screenElement.focus();
  });

  // ---- Import of a games file -------------------------------------------------------

  // The games file and the season made from it, and the shipped seasons the import
  // takes its league and ratings from (a folder per year), all in memory only.
  const IMPORT = '/import';
  const SHIPPED = '/shipped';
  // What an import said, shown by the page it starts the program on.
  const SAID_KEY = 'tallypick import said';

  const importSaid = () => Module.UTF8ToString(Module._tp_import_said());

  // The shipped season an import of `season` takes its league from: its own, or the
  // latest one, from which the ratings are carried.
  function leagueSeason(season) {
    if (shippedSeasons[season]) return season;
    return Object.keys(shippedSeasons).sort().pop();
  }

  async function fetchLeague(season) {
    makeFolder(SHIPPED);
    makeFolder(`${SHIPPED}/${season}`);
    const present = new Set(filesOf(`${SHIPPED}/${season}`));
    await fetchShipped(season, shippedSeasons[season].filter((name) => !present.has(name)), `${SHIPPED}/${season}`);
  }

  // Runs `work` holding the lock of the season `season`: its result, or null when
  // another tab holds the season.
  async function withSeasonLock(season, work) {
    if (!navigator.locks) return work();
    return navigator.locks.request(lockName(season), { ifAvailable: true }, (lock) => (lock ? work() : null));
  }

  const copyFiles = (from, to) => {
    for (const name of filesOf(from)) Module.FS.writeFile(`${to}/${name}`, Module.FS.readFile(`${from}/${name}`));
  };

  function removeFolder(path) {
    for (const name of filesOf(path)) {
      const inside = `${path}/${name}`;
      if (Module.FS.isDir(Module.FS.stat(inside).mode)) removeFolder(inside); else Module.FS.unlink(inside);
    }
    Module.FS.rmdir(path);
  }

  // The import into the season folder `path`, as the command line's --import with
  // --through latest, made on a copy in memory beside the games file and copied back
  // when taken: whether it was.
  function importInto(games, path, season) {
    const work = `${IMPORT}/${season}`;
    if (Module.FS.analyzePath(work).exists) removeFolder(work);
    if (filesOf(path).length > 0) {
      Module.FS.mkdir(work);
      copyFiles(path, work);
    }
    try {
      const taken = withStrings([games, work, SHIPPED], (...texts) => Module._tp_import_games(...texts)) === 1;
      if (taken) copyFiles(work, path);
      return taken;
    } finally {
      if (Module.FS.analyzePath(work).exists) removeFolder(work);
    }
  }

  // The latest season of the file, taken into its season folder: the running one
  // (rebuilt, then the program starts again on it) or another one (under that
  // season's lock; the page then opens it). Whether the page is leaving for it.
  async function importGames(file) {
    const refused = (why) => {
      say(`${file.name} was not imported, nothing was changed: ${why}`);
      return false;
    };
    const bytes = new Uint8Array(await file.arrayBuffer());
    makeFolder(IMPORT);
    const name = file.name.replace(/[/\\]/g, '_');
    const games = `${IMPORT}/${name === '' || name === '.' || name === '..' ? 'games.csv' : name}`;
    Module.FS.writeFile(games, bytes);
    try {
      const found = withStrings([games], (path) => Module._tp_games_file_season(path));
      if (found === 0) return refused(importSaid());
      const season = String(found);
      say(`${file.name}: importing the ${season} season ...`);
      await fetchLeague(leagueSeason(season));
      if (season === year) {
        if (!importInto(games, folder, season)) return refused(importSaid());
        const said = importSaid();
        await keepSeason();
        if (seasonChanged()) return false;  // keepSeason has said why
        sessionStorage.setItem(SAID_KEY, `${file.name} was imported: ${said.trim()}`);
        location.reload();
        return true;
      }
      const path = `/seasons/${season}`;
      const taken = await withSeasonLock(season, async () => {
        await mountSeason(path);
        try {
          if (!importInto(games, path, season)) return false;
          await syncStorage(path, false);
          return true;
        } finally {
          Module.FS.unmount(path);
        }
      });
      if (taken === null) return refused(heldElsewhere(season));
      if (!taken) return refused(importSaid());
      if (!shippedSeasons[season]) keepImported(season);
      const said = importSaid();
      if (seasonChanged()) await keepSeason();
      if (seasonChanged()) return false;  // keepSeason has said why
      sessionStorage.setItem(SAID_KEY, `${file.name} was imported: ${said.trim()}`);
      location.search = `?season=${season}`;
      return true;
    } finally {
      Module.FS.unlink(games);
    }
  }

  $('import').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    const state = document.body.dataset.state;
    if (file && !importing && (state === 'running' || state === 'ended')) {
      importing = true;
      say(`${file.name}: importing ...`);
      importGames(file).then((leaving) => { importing = leaving; }, (error) => {
        importing = false;
        say(`${file.name} was not imported: ${error}`);
      });
    }
    screenElement.focus();
  });

  // ---- How the program ends -----------------------------------------------------

  async function ended(text, failed) {
    if (document.body.dataset.state === 'ended') return;
    setState('ended');
    placeCursor(false);
    if (folder !== '' && seasonChanged()) await keepSeason();
    $('ending-text').textContent = text;
    $('ending').hidden = false;
    $('ending').classList.toggle('failed', failed);
    $('restart').focus();
    releaseSeason();
  }

  $('restart').addEventListener('click', () => location.reload());

  // ---- Asking before anything is lost -------------------------------------------

  // Leaving the page (closing it, a reload, another season) while the score form
  // holds typed scores not stored, or while the season is being stored, asks first.
  window.addEventListener('beforeunload', (event) => {
    if (document.body.dataset.state === 'running' && (keysOfProgram === KEYS_OF_FORM_TYPED || keeping > 0)) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // The last week with scores, the first item of a season's first file.
  function weekEntered(bytes) {
    const first = new TextDecoder('latin1').decode(bytes.subarray(0, 64)).split(/[,\r\n]/)[0];
    const week = Math.round(Number(first));
    return Number.isFinite(week) ? week : 0;
  }
  const throughWeek = (week) => (week > 0 ? `scores entered through week ${week}` : 'no scores entered yet');

  // An upload replaces the season kept here: the page says what it is about to
  // replace and with what, and asks.
  function replacingAsked(name, bytes) {
    const kept = weekEntered(Module.FS.readFile(`${folder}/${firstFile()}`));
    const asked = window.confirm(`Replace the ${year} season kept in this browser (${throughWeek(kept)}) ` +
      `with ${name} (${throughWeek(weekEntered(bytes))})?\n\nWhat was entered here is lost, ` +
      'unless its season file is downloaded first.');
    if (!asked) say(`${name} was not taken, the season is as it was.`);
    return asked;
  }

  // ---- The first key as quick as the others ----------------------------------------

  // The program reads its season when the first key leaves the title screen, with
  // code the browser compiles as it first runs. Read once beforehand, while the title
  // waits, in a folder of its own as an upload is checked, that code is ready when the
  // key comes. In steps, each a short task: a folder that is not there, a folder
  // without the season, the first file alone, the first two, then the whole season.
  const WARM = '/warm';
  let warmed = false;

  function warmUp() {
    if (warmed || folder === '') return;
    warmed = true;
    const names = filesOf(folder);
    const first = names.filter((name) => name === firstFile() || name.endsWith('.league'));
    const second = names.filter((name) => name === `${year}.da2`);
    const steps = [[`${WARM}/absent`, []], [WARM, []], [WARM, first], [WARM, second], [WARM, names]];
    // Only while the program waits for a key, as an upload is checked; the folder goes after.
    const step = () => {
      const [path, files] = steps.shift() ?? [];
      if (path && document.body.dataset.state === 'running' && keyWaiter !== null) {
        for (const name of files) Module.FS.writeFile(`${WARM}/${name}`, Module.FS.readFile(`${folder}/${name}`));
        withStrings([path], (text) => Module._tp_check_season(text));
        if (steps.length > 0) {
          setTimeout(step, 0);
          return;
        }
      }
      for (const name of filesOf(WARM)) Module.FS.unlink(`${WARM}/${name}`);
      Module.FS.rmdir(WARM);
    };
    Module.FS.mkdir(WARM);
    setTimeout(step, 0);
  }

  // ---- With no network ------------------------------------------------------------

  // The service worker (sw.js) keeps the site for the visits with no network; it is
  // asked for once the program has started, so that it takes nothing from the start.
  function keepSiteOffline() {
    if (!('serviceWorker' in navigator)) return;
    setTimeout(() => navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`no offline copy: ${error}`)), 0);
  }

  // ---- Starting -------------------------------------------------------------------

  function startProgram() {
    window.Module = {
      page: {
        start, show, keyWaiting: () => waitingKeys.length > 0, nextKey, pause, keyUse, seasonChanged, keepSeason, ended,
      },
      // The program's main in a task of its own, after the one that readies its runtime.
      noInitialRun: true,
      onRuntimeInitialized: () => setTimeout(() => Module.callMain([folder]), 0),
      preRun: [() => {
        Module.addRunDependency('season');
        prepareSeason().then(() => Module.removeRunDependency('season'),
          (error) => ended(`The season ${year} could not be made ready in this browser: ${error}`, true));
      }],
      onAbort: (what) => ended(`The program stopped: ${what}`, true),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    };
    const script = document.createElement('script');
    script.src = 'tallypick.js';
    script.onerror = () => ended('The program (tallypick.js) could not be loaded.', true);
    document.body.appendChild(script);
  }

  // One tab per season, as one program per season folder: a second tab waits, saying
  // so, and starts by itself as soon as the first leaves the season (it is closed,
  // goes to another season, or its program ends), on the season as that one left it.
  async function claimSeason() {
    if (!navigator.locks) {
      say('This browser cannot tell its tabs apart: open each season in one tab only.');
      startProgram();
      return;
    }
    const busy = setTimeout(() => {
      setState('refused');
      $('loading').textContent = `Waiting for the ${year} season ...`;
      say(`TallyPick is already running on the season ${year} in another tab or window; ` +
          'it starts here by itself as soon as that one leaves it (one program per season).');
    }, LOCK_WAIT_MS);
    await navigator.locks.request(lockName(year), () => new Promise((release) => {
      clearTimeout(busy);
      if (document.body.dataset.state === 'refused') {
        setState('loading');
        say('');
      }
      $('loading').textContent = `Loading the ${year} season ...`;
      releaseSeason = release;
      startProgram();
    }));
  }

  async function loadFont() {
    try {
      const faces = await document.fonts.load(`16px "TallyPick PC"`);
      if (faces.length === 0) throw new Error('no face');
    } catch (error) {
      document.body.classList.add('fallback-font');
    }
  }

  // The page is shown once its first frames have laid it out (the start's steps below).
  // The program is fetched after that, so that the page is painted before its large
  // downloads begin; at once in a tab opened in the background, which has no frames
  // until it is seen.
  let pageIsShown = () => {};
  const pageShown = new Promise((resolve) => { pageIsShown = resolve; });

  async function begin() {
    const [list] = await Promise.all([fetch('seasons/index.json').then((r) => r.json()), loadFont()]);
    // The text in its fonts now; a page not shown yet is fitted by its own step.
    if (!document.documentElement.classList.contains('fitting')) fitScreen();
    shippedSeasons = list.seasons;
    const years = [...new Set([...Object.keys(list.seasons), ...importedSeasons()])].sort();
    const asked = params.get('season');
    year = list.first || FIRST_SEASON;
    if (asked !== null && years.includes(asked)) {
      year = asked;
    } else if (asked !== null) {
      say(`There is no season ${asked} here (the seasons are ${years[0]} to ${years[years.length - 1]}); ` +
          `this is ${year}.`);
    }
    shippedFiles = list.seasons[year] ?? [];
    folder = `/seasons/${year}`;
    const said = sessionStorage.getItem(SAID_KEY);
    if (said !== null) {
      sessionStorage.removeItem(SAID_KEY);
      say(said);
    }
    $('loading').textContent = `Loading the ${year} season ...`;
    const choice = $('seasons');
    for (const each of years) choice.add(new Option(each, each, false, each === year));
    choice.addEventListener('change', () => {
      location.search = `?season=${choice.value}`;
      choice.value = year;  // as long as this page stays (its leaving may be called off)
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if (!document.hidden) await pageShown;
    await claimSeason();
  }

  // The page's first layout is spread over its first frames, a step each, so that no
  // task at the start is long: the screen sized while it has no rows to lay out (the
  // layout it measures is the one the frame needs) and its rows placed; the page's text
  // laid out in three parts (page.css: .text-1-waiting and on); the screen sized to the
  // room the text leaves, its cells spaced, and the page shown; the screen given the
  // keys; its rows.
  const startSteps = [
    () => {
      sizeScreen();
      placeRows();
    },
    ...[1, 2, 3].map((part) => () => document.documentElement.classList.remove(`text-${part}-waiting`)),
    () => {
      fitScreen();
      document.documentElement.classList.remove('fitting');
      pageIsShown();
    },
    () => screenElement.focus(),
    ...rowSteps,
  ];
  const nextStartStep = () => {
    startSteps.shift()();
    if (startSteps.length > 0) requestAnimationFrame(nextStartStep);
  };
  // The stored choices read in a task of their own, the pad's before the screen is sized.
  setTimeout(() => {
    showPadAsChosen();
    requestAnimationFrame(nextStartStep);
    begin().catch((error) => {
      setState('ended');
      say(`The page could not start: ${error}`);
    });
  }, 0);
}), 0);
