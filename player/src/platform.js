// What the page runs on, in the numbers the skins test.
export function detectOS() {
  const ua = navigator.userAgent || '';
  if (/iPad/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 6;
  if (/iPhone|iPod/.test(ua)) return 4;
  if (/Android/.test(ua)) return 5;
  if (/Windows/.test(ua)) return 1;
  if (/Mac OS X/.test(ua)) return 2;
  if (/Linux|X11/.test(ua)) return 3;
  return 0;
}

export function detectBrowser() {
  const ua = navigator.userAgent || '';
  if (/OculusBrowser/.test(ua)) return 6;
  if (/Edg\//.test(ua)) return 4;
  if (/Trident|MSIE/.test(ua)) return 5;
  if (/Firefox\//.test(ua)) return 2;
  if (/Chrome\/|Chromium\//.test(ua)) return 1;
  if (/Safari\//.test(ua)) return 3;
  return 0;
}

export function detectTheme() {
  return window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)').matches ? 1 : 0;
}

export function detectTouch() {
  return 'ontouchstart' in window || (navigator.maxTouchPoints || 0) > 0;
}

export function detectMobile() {
  return /Mobi|Android|iPhone|iPad|iPod/.test(navigator.userAgent || '');
}
