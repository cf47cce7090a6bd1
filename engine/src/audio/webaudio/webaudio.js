// Web Audio for the engine's sound interface. The audio context is made once the first frame
// is up (Module.audio.open), off the path to it; what was asked before is kept until then.
// Browsers start sound only after a user gesture: until the first one, music waits (one
// piece, started on the gesture) and effects are dropped, so nothing piles up to play at once.
// Module.audio lets the page mute all.
mergeInto(LibraryManager.library, {
  $EngineAudio: {
    context: null,
    master: null,
    musicGain: null,
    effectsGain: null,
    unlocked: false,
    opened: false,
    musicVolume: 1,
    effectsVolume: 1,
    buffers: {},      // name -> AudioBuffer
    decoding: {},     // name -> Promise
    music: null,      // {name, loop, offset, source, startedAt, paused}
    effects: {},      // id -> {name, loop, rate, pan, gain, offset, source, startedAt, paused}

    decode: function (name) {
      var self = EngineAudio;
      if (self.buffers[name]) return Promise.resolve(self.buffers[name]);
      if (self.decoding[name]) return self.decoding[name];
      var bytes = self.context && Module['assetFiles'].get(name);
      if (!bytes) return Promise.resolve(null);
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      self.decoding[name] = new Promise(function (resolve) {
        self.context.decodeAudioData(copy, function (buffer) {
          self.buffers[name] = buffer;
          delete self.decoding[name];
          resolve(buffer);
        }, function () {
          console.warn('cannot decode sound ' + name);
          delete self.decoding[name];
          resolve(null);
        });
      });
      return self.decoding[name];
    },

    // Where a sound that started at startedAt from offset has got to.
    position: function (sound, buffer) {
      var played = sound.offset + (EngineAudio.context.currentTime - sound.startedAt) * (sound.rate || 1);
      return sound.loop ? played % buffer.duration : Math.min(played, buffer.duration);
    },

    start: function (sound, output, onEnded) {
      var self = EngineAudio;
      var buffer = self.buffers[sound.name];
      if (!buffer || !self.unlocked || sound.paused || sound.source) return;
      var source = self.context.createBufferSource();
      source.buffer = buffer;
      source.loop = sound.loop;
      source.playbackRate.value = sound.rate || 1;
      var node = output;
      if (sound.gain !== undefined) {
        var gain = self.context.createGain();
        gain.gain.value = sound.gain;
        gain.connect(node);
        node = gain;
        if (self.context.createStereoPanner) {
          var panner = self.context.createStereoPanner();
          panner.pan.value = sound.pan;
          panner.connect(node);
          node = panner;
        }
      }
      source.connect(node);
      source.onended = function () {
        if (sound.source === source) {
          sound.source = null;
          if (onEnded) onEnded();
        }
      };
      sound.startedAt = self.context.currentTime;
      source.start(0, sound.offset % buffer.duration);
      sound.source = source;
    },

    halt: function (sound) {
      if (!sound.source) return;
      var buffer = EngineAudio.buffers[sound.name];
      sound.offset = EngineAudio.position(sound, buffer);
      var source = sound.source;
      sound.source = null;
      source.onended = null;
      source.stop();
    },

    startMusic: function () {
      var self = EngineAudio;
      var music = self.music;
      if (!music) return;
      self.decode(music.name).then(function () {
        if (self.music === music) self.start(music, self.musicGain, null);
      });
    },

    startEffect: function (id) {
      var self = EngineAudio;
      var effect = self.effects[id];
      if (!effect) return;
      self.start(effect, self.effectsGain, function () {
        if (!effect.loop) delete self.effects[id];
      });
    },

    decodeAndStartEffect: function (id) {
      var self = EngineAudio;
      var effect = self.effects[id];
      self.decode(effect.name).then(function (buffer) {
        if (!buffer) delete self.effects[id];
        else self.startEffect(id);
      });
    },

    // Makes the context and its gains, then starts what was asked for meanwhile.
    open: function () {
      var self = EngineAudio;
      if (self.opened) return;
      self.opened = true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (Context) {
        try {
          self.context = new Context();
        } catch (e) {
          self.context = null;
        }
      }
      if (!self.context) {
        console.warn('no Web Audio in this browser, the game plays silent');
        return;
      }
      self.master = self.context.createGain();
      self.master.connect(self.context.destination);
      self.master.gain.value = self.muted ? 0 : self.volume;
      self.musicGain = self.context.createGain();
      self.musicGain.gain.value = self.musicVolume;
      self.musicGain.connect(self.master);
      self.effectsGain = self.context.createGain();
      self.effectsGain.gain.value = self.effectsVolume;
      self.effectsGain.connect(self.master);
      self.startMusic();
      for (var id in self.effects) self.decodeAndStartEffect(id);
    },

    unlock: function () {
      var self = EngineAudio;
      if (self.unlocked || !self.context) return;
      self.context.resume().then(function () {
        if (self.unlocked) return;
        self.unlocked = true;
        self.startMusic();
        for (var id in self.effects) self.startEffect(id);
      }, function () {});
    },

    muted: false,
    volume: 1,
    setMuted: function (muted) {
      var self = EngineAudio;
      self.muted = !!muted;
      if (self.master) self.master.gain.value = self.muted ? 0 : self.volume;
    },
  },

  engine_audio_set_output__deps: ['$EngineAudio'],
  engine_audio_set_output: function (volume) {
    EngineAudio.volume = volume;
    EngineAudio.setMuted(EngineAudio.muted);
  },

  engine_audio_init__deps: ['$EngineAudio'],
  engine_audio_init: function () {
    var self = EngineAudio;
    // The events a browser counts as a user gesture.
    var unlock = function () {
      self.unlock();
      if (self.unlocked) ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
        window.removeEventListener(type, unlock, true);
      });
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, true);
    });
    // A hidden page makes no sound; it comes back where it was.
    document.addEventListener('visibilitychange', function () {
      if (!self.unlocked) return;
      if (document.hidden) self.context.suspend(); else self.context.resume();
    });
    Module['audio'] = {
      open: self.open,
      setMuted: self.setMuted,
      isUnlocked: function () { return self.unlocked; },
      // The page hands over sound files as they arrive: decode them ahead of their first use.
      filesArrived: function (names) {
        names.forEach(function (name) { if (/\.mp3$/.test(name)) self.decode(name); });
        self.startMusic();
        for (var id in self.effects) if (self.effects[id].loop) self.startEffect(id);
      },
      // What plays now, for tests: the music's name or null, and the effects sounding.
      playing: function () {
        var effects = [];
        for (var id in self.effects) if (self.effects[id].source) effects.push(self.effects[id].name);
        return { music: self.music && self.music.source ? self.music.name : null, effects: effects };
      },
    };
  },

  engine_audio_is_arriving: function (name) {
    var arriving = Module['assetsArriving'];
    return arriving && arriving.has(UTF8ToString(name)) ? 1 : 0;
  },

  engine_audio_play_music__deps: ['$EngineAudio'],
  engine_audio_play_music: function (name, loop) {
    var self = EngineAudio;
    if (self.music) self.halt(self.music);
    self.music = { name: UTF8ToString(name), loop: loop !== 0, offset: 0, source: null, paused: false };
    if (self.context) self.startMusic();
  },

  engine_audio_music__deps: ['$EngineAudio'],
  engine_audio_music: function (op) {
    var self = EngineAudio;
    var music = self.music;
    if (!music) return;
    if (op === 0) {
      self.halt(music);
      self.music = null;
    } else if (op === 1) {
      self.halt(music);
      music.paused = true;
    } else {
      music.paused = false;
      self.startMusic();
    }
  },

  engine_audio_music_volume__deps: ['$EngineAudio'],
  engine_audio_music_volume: function (volume) {
    EngineAudio.musicVolume = volume;
    if (EngineAudio.musicGain) EngineAudio.musicGain.gain.value = volume;
  },

  engine_audio_play_effect__deps: ['$EngineAudio'],
  engine_audio_play_effect: function (id, name, loop, pitch, pan, gain) {
    var self = EngineAudio;
    if (self.opened && !self.context) return;
    // Before the first gesture only a looping effect is kept (to start then); a one-shot
    // effect would only pile up.
    if (!self.unlocked && loop === 0) return;
    var effect = { name: UTF8ToString(name), loop: loop !== 0, rate: pitch, pan: pan, gain: gain,
                   offset: 0, source: null, paused: false };
    self.effects[id] = effect;
    if (self.context) self.decodeAndStartEffect(id);
  },

  engine_audio_effect__deps: ['$EngineAudio'],
  engine_audio_effect: function (id, op) {
    var self = EngineAudio;
    var ids = id === 0 ? Object.keys(self.effects) : [id];
    ids.forEach(function (key) {
      var effect = self.effects[key];
      if (!effect) return;
      if (op === 0) {
        self.halt(effect);
        delete self.effects[key];
      } else if (op === 1) {
        self.halt(effect);
        effect.paused = true;
      } else if (effect.paused) {
        effect.paused = false;
        self.startEffect(key);
      }
    });
  },

  engine_audio_effects_volume__deps: ['$EngineAudio'],
  engine_audio_effects_volume: function (volume) {
    EngineAudio.effectsVolume = volume;
    if (EngineAudio.effectsGain) EngineAudio.effectsGain.gain.value = volume;
  },
});
