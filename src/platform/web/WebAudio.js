// Web Audio output for WebAudio.cpp: frames the game pushes each frame play in order through an
// AudioWorklet (a ScriptProcessor where the browser has no worklets). Browsers start an audio
// context only after a gesture, so it is resumed on the page's first touch, click or key.
mergeInto(LibraryManager.library, {
  $spinwardAudio: {ctx: null, node: null, queue: [], queued: 0, started: false},

  spinward_audio_open__deps: ['$spinwardAudio'],
  spinward_audio_open: function (rate) {
    var A = spinwardAudio;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    try {
      A.ctx = new Ctx({sampleRate: rate});
    } catch (e) {
      A.ctx = new Ctx();
    }
    var start = function () {
      if (A.ctx.state !== 'running' && !document.hidden) A.ctx.resume();
    };
    ['pointerdown', 'touchend', 'keydown'].forEach(function (name) {
      window.addEventListener(name, start, {capture: true, passive: true});
    });
    var worklet = function () {
      registerProcessor('spinward-output', class extends AudioWorkletProcessor {
        constructor() {
          super();
          this.queue = [];
          this.at = 0;
          this.played = 0;
          this.port.onmessage = (e) => this.queue.push(e.data);
        }
        process(inputs, outputs) {
          var out = outputs[0], left = out[0], right = out[1] || out[0];
          for (var i = 0; i < left.length; ++i) {
            var chunk = this.queue[0];
            if (!chunk) { left[i] = right[i] = 0; continue; }
            left[i] = chunk[this.at * 2];
            right[i] = chunk[this.at * 2 + 1];
            if (++this.at * 2 >= chunk.length) { this.queue.shift(); this.at = 0; }
            ++this.played;
          }
          if (this.played >= 1024) { this.port.postMessage(this.played); this.played = 0; }
          return true;
        }
      });
    };
    var useProcessor = function () {
      A.node = A.ctx.createScriptProcessor(1024, 0, 2);
      A.node.onaudioprocess = function (e) {
        var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1), at = 0;
        while (at < left.length && A.queue.length) {
          var chunk = A.queue[0];
          var n = Math.min(left.length - at, chunk.length / 2 - (chunk.at || 0));
          for (var i = 0; i < n; ++i) {
            left[at + i] = chunk[((chunk.at || 0) + i) * 2];
            right[at + i] = chunk[((chunk.at || 0) + i) * 2 + 1];
          }
          at += n;
          A.queued -= n;
          chunk.at = (chunk.at || 0) + n;
          if (chunk.at * 2 >= chunk.length) A.queue.shift();
        }
        for (; at < left.length; ++at) left[at] = right[at] = 0;
      };
      A.node.connect(A.ctx.destination);
    };
    if (A.ctx.audioWorklet && window.AudioWorkletNode) {
      var url = URL.createObjectURL(new Blob(['(' + worklet.toString() + ')()'], {type: 'text/javascript'}));
      A.ctx.audioWorklet.addModule(url).then(function () {
        A.node = new AudioWorkletNode(A.ctx, 'spinward-output', {outputChannelCount: [2]});
        A.node.port.onmessage = function (e) { A.queued = Math.max(0, A.queued - e.data); };
        A.node.connect(A.ctx.destination);
      }, useProcessor);
    } else {
      useProcessor();
    }
    return A.ctx.sampleRate;
  },

  // Playing: the context runs and the output node is in place.
  spinward_audio_playing__deps: ['$spinwardAudio'],
  spinward_audio_playing: function () {
    var A = spinwardAudio;
    return A.ctx && A.node && A.ctx.state === 'running' ? 1 : 0;
  },
  spinward_audio_queued__deps: ['$spinwardAudio'],
  spinward_audio_queued: function () { return spinwardAudio.queued; },

  spinward_audio_submit__deps: ['$spinwardAudio'],
  spinward_audio_submit: function (ptr, frames) {
    var A = spinwardAudio;
    var chunk = HEAPF32.slice(ptr >> 2, (ptr >> 2) + frames * 2);
    A.queued += frames;
    if (A.node instanceof AudioWorkletNode) A.node.port.postMessage(chunk, [chunk.buffer]);
    else A.queue.push(chunk);
  },

  spinward_audio_suspend__deps: ['$spinwardAudio'],
  spinward_audio_suspend: function (suspend) {
    var A = spinwardAudio;
    if (!A.ctx) return;
    if (suspend) A.ctx.suspend();
    else A.ctx.resume();
  },
});
