// PDF elements: the shipped viewer page opens a document made by the generator's test
// program at the page the element asks for, follows its options, turns pages on the
// element's request, and loads only while the element is shown.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startSkinFolder, openSkinPage } from './standinpage.mjs';

let folder;

before(async () => {
  folder = await startSkinFolder('vistrel-pdf-', (dir) => {
    // The viewer as the output carries it, from the shipped resources the build made.
    const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
    fs.cpSync(path.join(build, 'resources', 'shipped', 'resources', '3rdparty', 'pdfjs'), path.join(dir, '3rdparty', 'pdfjs'),
      { recursive: true });
  });
});
after(async () => folder?.close());

test('the PDF script and the viewer scripts parse', () => {
  execFileSync(process.execPath, ['--check', path.join(folder.dir, 'pdf.js')]);
  for (const file of ['viewer.js', 'viewer-larkwood.js']) {
    execFileSync(process.execPath, ['--check', '--input-type=module'], { input: fs.readFileSync(path.join(folder.dir, '3rdparty', 'pdfjs', 'web', file)) });
  }
});

// The viewer of an element: its page, page count and which of its buttons show.
function viewerState(page, id) {
  return page.evaluate((e) => {
    const win = window.skinUnderTest.findElements(e, false)[0].zqSubElement.contentWindow;
    const app = win.PDFViewerApplication;
    const shown = (b) => { const x = win.document.getElementById(b); return Boolean(x) && !x.hidden; };
    return {
      ready: Boolean(app && app.initialized), page: app?.page, pages: app?.pagesCount,
      buttons: ['sidebarToggleButton', 'viewFindButton', 'downloadButton', 'printButton', 'secondaryOpenFile'].filter(shown),
    };
  }, id);
}

test('a PDF opens at the element\'s start page with its options, turns pages on request and loads only while shown', async () => {
  const { page, close } = await openSkinPage(folder.browser, folder.url, 'pdf', {}, { fakeClock: false });
  try {
    const waitPage = async (n) => {
      await page.waitForFunction((want) => {
        const f = document.querySelector('iframe.zqskin_pdf');
        const app = f?.contentWindow?.PDFViewerApplication;
        return Boolean(app && app.initialized && app.page === want);
      }, n, { timeout: 15000 });
    };
    await waitPage(2);
    const src = await page.evaluate(() => document.querySelector('iframe.zqskin_pdf').getAttribute('src'));
    assert.equal(src, './3rdparty/pdfjs/web/viewer.html?file=%2Fmedia%2Fmanual.pdf&toolbar=true&sidebar=false&textsearch=true'
      + '&fullscreen=true&printing=true&download=false&tools=true&enablelinks=true#page=2');
    const state = await viewerState(page, 'doc');
    assert.deepEqual([state.page, state.pages], [2, 3]);
    assert.deepEqual(state.buttons, ['viewFindButton', 'printButton'], 'options hide their buttons');
    await page.screenshot({ path: path.join(os.tmpdir(), 'vistrel-pdf-element.png') });

    await page.evaluate(() => window.skinUnderTest.findElements('page3', false)[0].click());
    await waitPage(3);
    assert.equal(await page.evaluate(() => document.querySelector('iframe.zqskin_pdf').getAttribute('data-larkwood-goto-page')), '3');
    assert.equal(await page.evaluate(() => window.skinUnderTest.findElements('doc', false)[0].zqSetCurrentPage('x')), false);

    // The hidden element loads when shown, unloads when hidden and loads again when shown.
    const later = () => page.evaluate(() => {
      const e = window.skinUnderTest.findElements('later', false)[0];
      return { src: e.zqSubElement.getAttribute('src'), display: e.zqSubElement.style.display };
    });
    assert.deepEqual(await later(), { src: '', display: 'none' });
    const click = (id) => page.evaluate((e) => window.skinUnderTest.findElements(e, false)[0].click(), id);
    await click('showlater');
    assert.match((await later()).src, /viewer\.html\?file=%2Fmedia%2Fmanual\.pdf&/);
    assert.equal((await later()).display, 'block');
    await click('hidelater');
    assert.deepEqual(await later(), { src: '', display: 'none' });
    await click('showlater');
    assert.match((await later()).src, /viewer\.html\?file=/);

    // A file name with quotes, an ampersand, a hash and a backslash stays one document.
    const odd = await page.evaluate(() => {
      const e = window.skinUnderTest.findElements('odd', false)[0];
      e.zqInitPdf(e.zqPdfSource);
      return { source: e.zqPdfSource, file: new URL(e.zqSubElement.getAttribute('src'), window.location.href).searchParams.get('file') };
    });
    assert.deepEqual(odd, { source: 'media/it\'s "odd" & #1 <\\script>.pdf', file: '/media/it\'s "odd" & #1 <\\script>.pdf' });
  } finally {
    await close();
  }
});
