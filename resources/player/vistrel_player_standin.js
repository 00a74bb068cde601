/* Stand-in for the tour player until the real one is bundled: it offers the
   members the page templates call, reads the tour description and says in
   the page that the player is not built yet. */
(function () {
  'use strict';

  function VistrelPlayer(containerId) {
    this.container = document.getElementById(containerId);
    this.divSkin = document.createElement('div');
    this.userdata = { title: '', description: '', tags: [] };
    this.hotspot = { title: '', description: '', url: '', target: '' };
    this.startNode = '';
    this.startView = null;
    this.queryParameter = '';
    this.listeners = {};
    this.nodes = [];
    this.currentNode = '';
    this.isLoaded = false;
    if (this.container) {
      this.container.textContent = '';
      this.notice = document.createElement('div');
      this.notice.className = 'vistrel-player-standin';
      this.notice.textContent = 'The tour player is not built yet.';
      this.container.appendChild(this.notice);
      this.container.appendChild(this.divSkin);
    }
  }

  VistrelPlayer.prototype.addListener = function (name, callback) {
    (this.listeners[name] = this.listeners[name] || []).push(callback);
  };

  VistrelPlayer.prototype.fire = function (name, args) {
    (this.listeners[name] || []).forEach(function (callback) { callback(args); });
  };

  VistrelPlayer.prototype.setQueryParameter = function (query) { this.queryParameter = query; };
  VistrelPlayer.prototype.setStartView = function (view) { this.startView = view; };
  VistrelPlayer.prototype.setViewerSize = function (width, height) { this.viewerSize = [width, height]; };
  VistrelPlayer.prototype.setIsMobile = function (mobile) { this.isMobile = !!mobile; };
  VistrelPlayer.prototype.setRenderFlags = function (flags) { this.renderFlags = flags; };
  VistrelPlayer.prototype.getCurrentNode = function () { return this.currentNode; };
  VistrelPlayer.prototype.getNodeIds = function () { return this.nodes.map(function (n) { return n.id; }); };
  VistrelPlayer.prototype.getPlayerState = function () { return { currentNode: this.currentNode }; };
  VistrelPlayer.prototype.setPlayerState = function (state) {
    if (state && state.currentNode) this.currentNode = state.currentNode;
  };

  VistrelPlayer.prototype.getNodeUserdata = function (id) {
    var node = this.nodes.filter(function (n) { return n.id === id; })[0];
    var data = node ? node.userdata : this.userdata;
    return Object.assign({}, data, { tags: data.tags.slice() });
  };

  VistrelPlayer.prototype.openNext = function (url) {
    var match = /^\{(.*)\}$/.exec(url || '');
    if (match) this.currentNode = match[1];
    this.fire('changenode', {});
  };

  VistrelPlayer.prototype.readConfigString = function (text) {
    var xml = new DOMParser().parseFromString(text, 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) {
      this.notice.textContent = 'The tour player is not built yet. The tour description could not be read.';
      return false;
    }
    var root = xml.documentElement;
    var panoramas = root.nodeName === 'tour' ? Array.prototype.slice.call(root.children).filter(function (e) {
      return e.nodeName === 'panorama';
    }) : [root];
    this.nodes = panoramas.map(function (p) {
      var data = Array.prototype.slice.call(p.children).filter(function (e) { return e.nodeName === 'userdata'; })[0];
      var userdata = { title: '', description: '', tags: [] };
      if (data) {
        userdata.title = data.getAttribute('title') || '';
        userdata.description = data.getAttribute('description') || '';
        userdata.tags = (data.getAttribute('tags') || '').split('|').filter(Boolean);
      }
      return { id: p.getAttribute('id') || '', userdata: userdata };
    });
    this.currentNode = this.startNode || root.getAttribute('start') || (this.nodes[0] ? this.nodes[0].id : '');
    this.isLoaded = true;
    if (this.notice) {
      var list = document.createElement('ul');
      this.nodes.forEach(function (node) {
        var item = document.createElement('li');
        item.textContent = node.userdata.title || node.id;
        item.setAttribute('data-node', node.id);
        list.appendChild(item);
      });
      this.notice.appendChild(list);
    }
    this.fire('configloaded', {});
    return true;
  };

  VistrelPlayer.prototype.readConfigUrl = function (url) {
    var request = new XMLHttpRequest();
    request.open('GET', url, false);
    request.send();
    return this.readConfigString(request.responseText);
  };

  VistrelPlayer.prototype.readConfigUrlAsync = function (url) {
    var me = this;
    return fetch(url).then(function (response) { return response.text(); }).then(function (text) {
      return me.readConfigString(text);
    });
  };

  globalThis.vistrelPlayer = VistrelPlayer;
})();
