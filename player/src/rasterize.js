// HTML rasterizer the skins use to draw HTML text into canvases.
import rasterizeHTML from 'rasterizehtml';

export function rasterizer() {
  return rasterizeHTML;
}
