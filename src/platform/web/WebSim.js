// The page's sim plays with the browser's own touch events: the bot's finger becomes Touch objects
// on the canvas, dispatched at once, so the page's touch listeners take each before the frame.
mergeInto(LibraryManager.library, {
  spinward_can_touch: function () {
    return typeof Touch === 'function' && typeof TouchEvent === 'function' ? 1 : 0;
  },

  // A touch event named (touchstart, touchmove, touchend or touchcancel) for the finger `id` at
  // (x, y), whole CSS pixels of the canvas from its top left.
  spinward_dispatch_touch__deps: ['$spinwardIn'],
  spinward_dispatch_touch: function (name, nameSize, id, x, y) {
    var type = spinwardIn(name, nameSize);
    var canvas = Module['canvas'];
    var box = canvas.getBoundingClientRect();
    var touch = new Touch({identifier: id, target: canvas, clientX: box.left + x, clientY: box.top + y});
    // A lifted finger is no longer among the screen's touches, only among the changed ones.
    var on = type === 'touchend' || type === 'touchcancel' ? [] : [touch];
    canvas.dispatchEvent(new TouchEvent(type, {touches: on, targetTouches: on, changedTouches: [touch],
                                               bubbles: true, cancelable: true}));
  },
});
