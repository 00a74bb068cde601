// Live reload for pages served by the built-in web server, which puts the
// page's folder prefix in place of the placeholder below. After a reload the
// tour comes back at the node and view it showed.
/* global pano */
(function () {
  'use strict';
  var prefix = "${ZQ_PREFIX}";
  var stateKey = 'vsrtState';

  function restoreState() {
    var text = window.localStorage.getItem(stateKey);
    if (text === null) return;
    window.localStorage.removeItem(stateKey);
    var state = JSON.parse(text);
    if (typeof pano === 'undefined' || !state) return;
    if (state.currentNode) pano.startNode = state.currentNode;
    pano.addListener('configloaded', function () {
      try {
        pano.setPlayerState(state);
      } catch (e) {
        console.error(e);
      }
    });
  }

  function connect() {
    var scheme = window.location.protocol === 'https:' ? 'wss://' : 'ws://';
    var socket = new WebSocket(scheme + window.location.host);
    socket.addEventListener('open', function () {
      socket.send(JSON.stringify({ action: 'register', folder: prefix }));
    });
    socket.addEventListener('message', function (event) {
      try {
        var message = JSON.parse(event.data);
        if (message.action === 'reload') {
          if (typeof pano !== 'undefined' && pano.getPlayerState)
            window.localStorage.setItem(stateKey, JSON.stringify(pano.getPlayerState()));
          setTimeout(function () { window.location.reload(); }, 0);
        } else if (message.action === 'goto') {
          setTimeout(function () { window.location.href = message.url; }, 0);
        } else {
          return;
        }
        socket.send(JSON.stringify({ status: 'ok' }));
      } catch (e) {
        console.error(e);
      }
    });
  }

  window.addEventListener('load', function () {
    try {
      restoreState();
      connect();
    } catch (e) {
      console.error(e);
    }
  });
})();
