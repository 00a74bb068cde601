// Adapts the viewer to a PDF element of a tour: the element's options arrive as query
// parameters, and the element turns pages through window.LarkwoodPDFViewer or, before
// the viewer is ready, through the frame attribute "data-larkwood-goto-page".
const params = new URLSearchParams(window.location.search);
// A missing option counts as on.
const option = (name) => (params.has(name) ? params.get(name) : 'true');
const hide = (id) => document.getElementById(id)?.setAttribute('hidden', 'true');
const frameElement = () => { try { return window.frameElement; } catch { return null; } };

function hideButtons() {
  if (option('toolbar') === 'true') {
    if (option('sidebar') === 'false') hide('sidebarToggleButton');
    if (option('textsearch') === 'false') hide('viewFindButton');
    if (option('fullscreen') === 'false') hide('presentationModeButton');
    if (option('printing') === 'false') ['printButton', 'secondaryPrint'].forEach(hide);
    if (option('download') === 'false') ['downloadButton', 'secondaryDownload'].forEach(hide);
    if (option('tools') === 'false') hide('secondaryToolbarToggleButton');
    ['secondaryOpenFile', 'viewBookmark', 'viewBookmarkSeparator', 'documentProperties'].forEach(hide);
  } else {
    const bar = document.getElementById('toolbarContainer');
    if (bar) {
      bar.setAttribute('hidden', 'true');
      bar.classList.add('hidden');
    }
    document.getElementById('outerContainer')?.style.setProperty('--toolbar-height', '0px');
  }
  // Views manager layers and annotation editing are never offered.
  ['viewsManagerLayersButton', 'editorCommentButton', 'editorFreeTextButton', 'editorHighlightButton', 'editorInkButton',
    'editorStampButton', 'editorSignatureButton', 'editorFreeTextParamsToolbar', 'editorHighlightParamsToolbar',
    'editorInkParamsToolbar', 'editorStampParamsToolbar', 'editorSignatureParamsToolbar'].forEach(hide);
}

function setUpPageController(app) {
  if (window.LarkwoodPDFViewer && typeof window.LarkwoodPDFViewer.gotoPage === 'function') return;
  let pending = null;
  let deadline = 0;
  let timer = null;
  let ticks = 0;
  const apply = () => {
    const viewer = app.pdfViewer;
    if (!app.initialized || !app.pdfDocument || !viewer || !(app.pagesCount > 0)) return;
    if (!(Number.isFinite(pending) && pending > 0)) return;
    if (viewer.currentPageNumber !== pending) viewer.currentPageNumber = pending;
    // The page is held until the deadline, so the viewer's own restoring cannot win.
    if (viewer.currentPageNumber === pending && Date.now() > deadline) pending = null;
  };
  const ensureTimer = () => {
    if (timer) return;
    ticks = 0;
    timer = setInterval(() => {
      apply();
      if (!(Number.isFinite(pending) && pending > 0) || ++ticks > 80) {
        clearInterval(timer);
        timer = null;
      }
    }, 100);
  };
  const gotoPage = (page) => {
    const n = Number(page);
    if (!Number.isFinite(n) || n <= 0) return false;
    frameElement()?.setAttribute('data-larkwood-goto-page', String(n));
    pending = n;
    deadline = Date.now() + 1200;
    ensureTimer();
    apply();
    return true;
  };
  window.addEventListener('load', () => {
    if (pending !== null) {
      deadline = Date.now() + 1200;
      ensureTimer();
    }
  });
  window.LarkwoodPDFViewer = { gotoPage };
  app.gotoPage = gotoPage;
  const asked = Number(frameElement()?.getAttribute('data-larkwood-goto-page'));
  if (Number.isFinite(asked) && asked > 0) gotoPage(asked);
}

function setUpLinks(app) {
  const links = app.pdfLinkService;
  if (!links) return;
  links.externalLinkTarget = 2; // a new window
  links.externalLinkEnabled = option('enablelinks') !== 'false';
}

function install() {
  const app = window.PDFViewerApplication;
  if (!app || typeof app.run !== 'function') return false;
  if (app.larkwoodInstalled) {
    setUpPageController(app);
    return true;
  }
  app.larkwoodInstalled = true;
  const run = app.run;
  app.run = async function (config) {
    hideButtons();
    const result = await run.call(this, config);
    if (option('download') === 'false') ['downloadButton', 'secondaryDownload'].forEach(hide);
    setUpLinks(this);
    setUpPageController(this);
    return result;
  };
  return true;
}

function tryInstall() {
  if (!install()) setTimeout(tryInstall, 0);
}
document.addEventListener('webviewerloaded', install);
try {
  window.parent.document.addEventListener('webviewerloaded', install);
} catch {
  // A parent on another origin has no events for us.
}
tryInstall();
