// Shows a page's runtime errors in an overlay while it is served by the built-in
// web server, so a broken skin or tour is noticed without opening the console.
(function () {
  'use strict';
  if (window.__vistrelErrorOverlay) return;
  window.__vistrelErrorOverlay = true;

  var maxErrors = 50;
  var errors = [];
  var host = null;

  function describe(value) {
    if (value instanceof Error) return { message: value.message, stack: value.stack || '' };
    if (value !== null && typeof value === 'object') {
      try {
        return { message: JSON.stringify(value, null, 2), stack: '' };
      } catch {
        // cyclic or otherwise unserialisable
        return { message: String(value), stack: '' };
      }
    }
    return { message: String(value), stack: '' };
  }

  function add(message, stack) {
    message = message || 'Unknown error';
    stack = stack || '';
    var known = errors.some(function (e) { return e.message === message && e.stack === stack; });
    if (known) return;
    errors.push({ message: message, stack: stack });
    if (errors.length > maxErrors) errors.shift();
    show();
  }

  function close() {
    if (host) host.remove();
    host = null;
  }

  function show() {
    if (!document.body) {
      window.addEventListener('DOMContentLoaded', show, { once: true });
      return;
    }
    if (!host) {
      host = document.createElement('div');
      host.style.cssText = 'position:fixed;inset:0;z-index:2147483647;';
      document.body.appendChild(host);
    }
    // A shadow root keeps the page's styles out of the overlay.
    var root = host.shadowRoot || host.attachShadow({ mode: 'open' });
    root.textContent = '';
    var style = document.createElement('style');
    style.textContent = '.panel{position:absolute;inset:0;overflow:auto;background:rgba(20,22,26,0.94);color:#f1f1f1;'
      + 'font:14px/1.4 monospace;padding:24px;box-sizing:border-box}'
      + 'h1{font:bold 18px sans-serif;margin:0 0 16px;color:#ff8a80}'
      + 'button{margin:0 8px 16px 0;padding:6px 14px;font:14px sans-serif;cursor:pointer}'
      + '.error{border-left:4px solid #ff5252;padding:8px 12px;margin:0 0 12px;background:rgba(255,255,255,0.05)}'
      + 'pre{white-space:pre-wrap;margin:6px 0 0;color:#bdbdbd}';
    root.appendChild(style);
    var panel = document.createElement('div');
    panel.className = 'panel';
    var title = document.createElement('h1');
    title.textContent = 'Vistrel Integrated Webserver - Runtime Error Overlay';
    panel.appendChild(title);
    var clear = document.createElement('button');
    clear.textContent = 'Clear';
    clear.addEventListener('click', function () { errors = []; close(); });
    var closeButton = document.createElement('button');
    closeButton.textContent = 'Close';
    closeButton.addEventListener('click', close);
    panel.appendChild(clear);
    panel.appendChild(closeButton);
    errors.forEach(function (e) {
      var item = document.createElement('div');
      item.className = 'error';
      var message = document.createElement('div');
      message.textContent = e.message;
      item.appendChild(message);
      if (e.stack) {
        var stack = document.createElement('pre');
        stack.textContent = e.stack;
        item.appendChild(stack);
      }
      panel.appendChild(item);
    });
    root.appendChild(panel);
  }

  var consoleError = console.error;
  console.error = function () {
    var parts = Array.prototype.map.call(arguments, describe);
    add(parts.map(function (p) { return p.message; }).join(' '),
        parts.map(function (p) { return p.stack; }).filter(Boolean).join('\n'));
    return consoleError.apply(console, arguments);
  };
  window.addEventListener('error', function (event) {
    add(event.message || (event.error && event.error.message), event.error && event.error.stack);
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = describe(event.reason);
    add(reason.message, reason.stack);
  });
})();
