// Texts between C++ and the page's script (see JsString.h).
mergeInto(LibraryManager.library, {
  $spinwardIn: function (ptr, size) {
    return new TextDecoder().decode(HEAPU8.subarray(ptr, ptr + size));
  },
  $spinwardOut__deps: ['malloc'],
  $spinwardOut: function (text, sizePtr) {
    var bytes = new TextEncoder().encode(text);
    var out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[sizePtr >> 2] = bytes.length;
    return out;
  },
});
