// The document viewer of PDF elements: pdf.js's viewer components under an
// application object (PDFViewerApplication) that the adaptation script extends.
// Address: viewer.html?file=<document>&toolbar=... #page=<n>.
import { EventBus, PDFFindController, PDFLinkService, PDFViewer } from './pdf_viewer.mjs';

const pdfjsLib = globalThis.pdfjsLib;
const byId = (id) => document.getElementById(id);

const app = {
  initialized: false,
  pdfDocument: null,
  pdfViewer: null,
  pdfLinkService: null,
  eventBus: null,
  get pagesCount() { return this.pdfDocument ? this.pdfDocument.numPages : 0; },
  get page() { return this.pdfViewer ? this.pdfViewer.currentPageNumber : 0; },
  set page(n) { if (this.pdfViewer) this.pdfViewer.currentPageNumber = n; },

  async run() {
    pdfjsLib.GlobalWorkerOptions.workerSrc = new URL('../build/pdf.worker.js', import.meta.url).href;
    const container = byId('viewerContainer');
    const eventBus = new EventBus();
    const linkService = new PDFLinkService({ eventBus });
    const findController = new PDFFindController({ eventBus, linkService });
    const viewer = new PDFViewer({ container, eventBus, linkService, findController });
    linkService.setViewer(viewer);
    Object.assign(this, { eventBus, pdfLinkService: linkService, pdfViewer: viewer, findController });
    this.bindToolbar();
    const file = new URLSearchParams(window.location.search).get('file');
    if (!file) return;
    // Documents from another origin are refused, as any viewer page must.
    const url = new URL(file, window.location.href);
    if (url.origin !== window.location.origin) {
      this.showError('The document is on another site and cannot be shown.');
      return;
    }
    const start = Number((/[#&]page=(\d+)/.exec(window.location.hash) || [])[1]) || 1;
    eventBus.on('pagesinit', () => {
      viewer.currentScaleValue = 'page-width';
      viewer.currentPageNumber = Math.min(Math.max(start, 1), this.pagesCount);
    });
    eventBus.on('pagechanging', (e) => { byId('pageNumber').value = e.pageNumber; });
    try {
      this.pdfDocument = await pdfjsLib.getDocument({ url: url.href }).promise;
    } catch (error) {
      this.showError('The document could not be opened: ' + error.message);
      return;
    }
    viewer.setDocument(this.pdfDocument);
    linkService.setDocument(this.pdfDocument);
    byId('numPages').textContent = '/ ' + this.pdfDocument.numPages;
    byId('pageNumber').max = this.pdfDocument.numPages;
    this.buildThumbnails();
    this.initialized = true;
  },

  showError(text) {
    const div = document.createElement('div');
    div.style.cssText = 'color:#fff;padding:2em';
    div.textContent = text;
    byId('viewer').appendChild(div);
  },

  buildThumbnails() {
    const list = byId('thumbnailView');
    for (let i = 1; i <= this.pagesCount; i++) {
      const b = document.createElement('button');
      b.textContent = String(i);
      b.onclick = () => { this.page = i; };
      list.appendChild(b);
    }
  },

  download() {
    const a = document.createElement('a');
    a.href = new URLSearchParams(window.location.search).get('file');
    a.download = '';
    a.click();
  },

  bindToolbar() {
    const on = (id, fn) => byId(id)?.addEventListener('click', fn);
    on('previous', () => { this.page = Math.max(1, this.page - 1); });
    on('next', () => { this.page = Math.min(this.pagesCount, this.page + 1); });
    on('firstPage', () => { this.page = 1; });
    on('lastPage', () => { this.page = this.pagesCount; });
    byId('pageNumber').addEventListener('change', (e) => { this.page = Number(e.target.value) || 1; });
    on('zoomInButton', () => { this.pdfViewer.currentScale *= 1.25; });
    on('zoomOutButton', () => { this.pdfViewer.currentScale /= 1.25; });
    on('sidebarToggleButton', () => {
      byId('sidebarContainer').hidden = !byId('sidebarContainer').hidden;
      byId('outerContainer').classList.toggle('sidebarOpen', !byId('sidebarContainer').hidden);
    });
    on('secondaryToolbarToggleButton', () => { byId('secondaryToolbar').hidden = !byId('secondaryToolbar').hidden; });
    on('viewFindButton', () => { byId('findInput').hidden = !byId('findInput').hidden; byId('findInput').focus(); });
    byId('findInput').addEventListener('input', (e) => {
      this.eventBus.dispatch('find', { source: this, type: '', query: e.target.value, caseSensitive: false,
        entireWord: false, highlightAll: true, findPrevious: false, matchDiacritics: false });
    });
    on('presentationModeButton', () => byId('viewerContainer').requestFullscreen?.());
    on('printButton', () => window.print());
    on('secondaryPrint', () => window.print());
    on('downloadButton', () => this.download());
    on('secondaryDownload', () => this.download());
  },
};

window.PDFViewerApplication = app;
document.dispatchEvent(new CustomEvent('webviewerloaded', { bubbles: true }));
app.run({});
