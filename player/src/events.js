// Player events: skins, templates and pages register listeners by event name.
export class Events {
  constructor() {
    this.listeners = new Map();
  }

  add(name, fn) {
    if (typeof fn !== 'function') return;
    if (!this.listeners.has(name)) this.listeners.set(name, []);
    this.listeners.get(name).push(fn);
  }

  remove(name, fn) {
    const list = this.listeners.get(name);
    if (!list) return;
    const i = list.indexOf(fn);
    if (i >= 0) list.splice(i, 1);
  }

  // A failing listener must not stop the others or the player.
  fire(name, args) {
    const list = this.listeners.get(name);
    if (!list) return;
    for (const fn of list.slice()) {
      try {
        fn(args === undefined ? { type: name } : args);
      } catch (e) {
        console.error(`Listener of "${name}" failed:`, e);
      }
    }
  }
}
