// The page's side of the browser front end: vibration, the on-screen notice, the back gesture and
// the page's visibility.
mergeInto(LibraryManager.library, {
  spinward_vibrate: function (ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
  },

  spinward_notice__deps: ['$spinwardIn'],
  spinward_notice: function (ptr, size) {
    var box = document.getElementById('notice');
    if (!box) return;
    box.textContent = spinwardIn(ptr, size);
    box.hidden = false;
    setTimeout(function () { box.hidden = true; }, 6000);
  },

  // The page keeps one history entry of its own above the one it was opened at: the browser's
  // back pops it and the game takes the back; when the game has nothing to close, the page goes
  // back for real.
  spinward_listen_back: function () {
    history.pushState({spinward: true}, '');
    window.addEventListener('popstate', function () {
      if (Module._spinward_back()) history.pushState({spinward: true}, '');
      else history.back();
    });
  },

  // The first frame is drawn: the time since the page was opened, and the page's own next steps.
  spinward_first_frame: function () {
    window.spinwardFirstFrameMs = performance.now();
    console.log('spinward: first frame ' + Math.round(window.spinwardFirstFrameMs) + ' ms after the page was opened');
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  spinward_listen_visibility: function () {
    document.addEventListener('visibilitychange', function () {
      Module._spinward_visibility(document.hidden ? 0 : 1);
    });
  },
});
