// Messages for the user: bad input must never leave a blank page without a word.
export class Messages {
  constructor(container) {
    this.box = document.createElement('div');
    this.box.className = 'vistrel-messages';
    this.box.style.cssText = 'position:absolute;left:8px;right:8px;bottom:8px;z-index:100000;pointer-events:none;'
      + 'font:14px/1.4 sans-serif;color:#fff;text-align:left;';
    container.appendChild(this.box);
  }

  // Fatal messages stay; notes fade after a while.
  show(text, fatal = false) {
    console.error(text);
    const line = document.createElement('div');
    line.textContent = text;
    line.style.cssText = 'display:inline-block;margin:2px 0;padding:6px 10px;background:rgba(160,0,0,0.85);border-radius:4px;max-width:100%;';
    const wrap = document.createElement('div');
    wrap.appendChild(line);
    this.box.appendChild(wrap);
    while (this.box.childNodes.length > 5) this.box.firstChild.remove();
    if (!fatal) setTimeout(() => wrap.remove(), 8000);
  }

  clear() {
    this.box.textContent = '';
  }
}
