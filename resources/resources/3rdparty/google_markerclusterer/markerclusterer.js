// Groups Google map markers that lie close together on screen into one numbered
// cluster icon. The skins' map code creates it as
//   new MarkerClusterer(map, markers, {imagePath, maxZoom})
// and moves markers in and out with addMarker and removeMarker. The icons are
// imagePath + 1..5 + ".png", chosen by the number of digits of the count.
/* global google */
(function () {
  'use strict';

  const gridSize = 60; // screen pixels within which markers join one cluster
  const iconSizes = [52, 56, 64, 72, 80];
  let ClusterIcon = null;

  // Made on first use: google.maps may load after this script.
  function clusterIconClass() {
    if (ClusterIcon) return ClusterIcon;
    ClusterIcon = class extends google.maps.OverlayView {
      constructor(clusterer, position, markers) {
        super();
        this.clusterer = clusterer;
        this.position = position;
        this.markers = markers;
        this.div = null;
      }
      onAdd() {
        const count = this.markers.length;
        const index = Math.min(String(count).length, iconSizes.length);
        const size = iconSizes[index - 1];
        const div = document.createElement('div');
        div.style.cssText = 'position:absolute;cursor:pointer;text-align:center;font:bold 12px Arial,sans-serif;color:#fff;'
          + 'width:' + size + 'px;height:' + size + 'px;line-height:' + size + 'px;'
          + 'background:url("' + this.clusterer.imagePath + index + '.png") no-repeat center/contain;';
        div.textContent = String(count);
        div.addEventListener('click', (event) => {
          event.stopPropagation();
          const bounds = new google.maps.LatLngBounds();
          this.markers.forEach((marker) => bounds.extend(marker.getPosition()));
          this.clusterer.map.fitBounds(bounds);
        });
        this.div = div;
        this.size = size;
        this.getPanes().overlayMouseTarget.appendChild(div);
      }
      draw() {
        const point = this.getProjection().fromLatLngToDivPixel(this.position);
        if (!point || !this.div) return;
        this.div.style.left = (point.x - this.size / 2) + 'px';
        this.div.style.top = (point.y - this.size / 2) + 'px';
      }
      onRemove() {
        if (this.div) this.div.remove();
        this.div = null;
      }
    };
    return ClusterIcon;
  }

  class MarkerClusterer {
    constructor(map, markers, options) {
      options = options || {};
      this.map = map;
      this.imagePath = options.imagePath || 'm';
      this.maxZoom = typeof options.maxZoom === 'number' ? options.maxZoom : null;
      this.markers = [];
      this.icons = [];
      this.timer = null;
      this.idleListener = map.addListener('idle', () => this.redraw());
      (markers || []).forEach((marker) => this.addMarker(marker));
    }

    addMarker(marker) {
      if (!marker || this.markers.indexOf(marker) >= 0) return;
      this.markers.push(marker);
      this.scheduleRedraw();
    }

    // Removing a marker the clusterer does not hold is harmless.
    removeMarker(marker) {
      const index = this.markers.indexOf(marker);
      if (index < 0) return false;
      this.markers.splice(index, 1);
      marker.setMap(null);
      this.scheduleRedraw();
      return true;
    }

    clearMarkers() {
      this.markers.forEach((marker) => marker.setMap(null));
      this.markers = [];
      this.removeIcons();
    }

    getMarkers() {
      return this.markers.slice();
    }

    scheduleRedraw() {
      if (this.timer !== null) return;
      this.timer = setTimeout(() => {
        this.timer = null;
        this.redraw();
      }, 0);
    }

    removeIcons() {
      this.icons.forEach((icon) => icon.setMap(null));
      this.icons = [];
    }

    // Greedy grid clustering in world pixels at the current zoom.
    redraw() {
      const projection = this.map.getProjection();
      const zoom = this.map.getZoom();
      this.removeIcons();
      if (!projection || typeof zoom !== 'number') return;
      const scale = Math.pow(2, zoom);
      const noClustering = this.maxZoom !== null && zoom > this.maxZoom;
      const clusters = [];
      this.markers.forEach((marker) => {
        const world = projection.fromLatLngToPoint(marker.getPosition());
        const x = world.x * scale;
        const y = world.y * scale;
        const cluster = noClustering ? null
          : clusters.find((c) => Math.abs(c.x - x) <= gridSize && Math.abs(c.y - y) <= gridSize);
        if (cluster) cluster.markers.push(marker);
        else clusters.push({ x: x, y: y, markers: [marker] });
      });
      const Icon = clustersNeedIcons(clusters) ? clusterIconClass() : null;
      clusters.forEach((cluster) => {
        if (cluster.markers.length === 1) {
          if (cluster.markers[0].getMap() !== this.map) cluster.markers[0].setMap(this.map);
          return;
        }
        cluster.markers.forEach((marker) => marker.setMap(null));
        const icon = new Icon(this, cluster.markers[0].getPosition(), cluster.markers);
        icon.setMap(this.map);
        this.icons.push(icon);
      });
    }
  }

  function clustersNeedIcons(clusters) {
    return clusters.some((cluster) => cluster.markers.length > 1);
  }

  window.MarkerClusterer = MarkerClusterer;
})();
