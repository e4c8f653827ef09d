// The page's localStorage for the browser store (see LocalStorage.cpp). Every call catches what
// the browser throws: no storage (some private modes, sandboxed frames) or a full one.
mergeInto(LibraryManager.library, {
  spinward_storage_available: function () {
    try {
      var probe = 'spinward:~probe';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return 1;
    } catch (e) {
      console.warn('localStorage unavailable: ' + e);
      return 0;
    }
  },
  spinward_storage_get__deps: ['$spinwardIn', '$spinwardOut'],
  spinward_storage_get: function (keyPtr, keySize, sizePtr) {
    try {
      var text = window.localStorage.getItem(spinwardIn(keyPtr, keySize));
      return text === null ? 0 : spinwardOut(text, sizePtr);
    } catch (e) {
      return 0;
    }
  },
  spinward_storage_set__deps: ['$spinwardIn'],
  spinward_storage_set: function (keyPtr, keySize, textPtr, textSize) {
    try {
      window.localStorage.setItem(spinwardIn(keyPtr, keySize), spinwardIn(textPtr, textSize));
      return 1;
    } catch (e) {
      console.warn('localStorage refused a write: ' + e);
      return 0;
    }
  },
  spinward_storage_remove__deps: ['$spinwardIn'],
  spinward_storage_remove: function (keyPtr, keySize) {
    try {
      window.localStorage.removeItem(spinwardIn(keyPtr, keySize));
    } catch (e) {}
  },
  // Every key, each followed by a NUL.
  spinward_storage_keys__deps: ['$spinwardOut'],
  spinward_storage_keys: function (sizePtr) {
    try {
      var all = '';
      for (var i = 0; i < window.localStorage.length; ++i) all += window.localStorage.key(i) + '\0';
      return spinwardOut(all, sizePtr);
    } catch (e) {
      return 0;
    }
  },
});
