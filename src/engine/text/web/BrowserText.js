// Unicode through the browser's own tables (see BrowserUnicode.cpp).
mergeInto(LibraryManager.library, {
  spinward_text__deps: ['$spinwardIn', '$spinwardOut'],
  spinward_text: function (op, ptr, size, sizePtr) {
    var s = spinwardIn(ptr, size);
    var r;
    switch (op) {
      case 0:  // simple case mapping: a code point whose lower case is longer stays as it is
        r = Array.from(s, function (c) {
          var l = c.toLowerCase();
          return Array.from(l).length === 1 ? l : c;
        }).join('');
        break;
      case 1: r = s.replace(/^\p{White_Space}+|\p{White_Space}+$/gu, ''); break;
      case 2: r = s.normalize('NFKD'); break;
      case 3: r = s.replace(/\p{Mn}/gu, ''); break;
      case 4:  // a name's categories, as the native NameFault reads them
        if (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cs}\p{Cn}]/u.test(s)) r = 'c';
        else r = /[^\p{White_Space}\p{M}]/u.test(s) ? '' : 'n';
        break;
      default: r = s; break;
    }
    return spinwardOut(r, sizePtr);
  },
});
