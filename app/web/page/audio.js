// The four clips on Web Audio: one voice, so starting a clip ends the one playing. Browsers
// allow sound only after a gesture, so the context starts on the first press or key; until
// then, and without Web Audio, the game is silent and otherwise the same. A running context
// keeps the audio device busy even in silence, so it is suspended whenever no clip plays.

// The PCM samples of a RIFF WAVE image, or null when it is not one this reads.
function decodeWave(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const tag = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
    if (bytes.length < 12 || tag(0) !== 'RIFF' || tag(8) !== 'WAVE') return null;
    let format = null;
    for (let at = 12; at + 8 <= bytes.length;) {
        const size = view.getUint32(at + 4, true);
        const body = at + 8;
        if (body + size > bytes.length) return null;
        if (tag(at) === 'fmt ' && size >= 16) {
            format = {
                pcm: view.getUint16(body, true) === 1,
                channels: view.getUint16(body + 2, true),
                rate: view.getUint32(body + 4, true),
                bits: view.getUint16(body + 14, true),
            };
        } else if (tag(at) === 'data' && format && format.pcm && format.channels >= 1) {
            const width = format.bits / 8;
            if (width !== 1 && width !== 2) return null;
            const frames = Math.floor(size / (width * format.channels));
            const channels = [];
            for (let c = 0; c < format.channels; ++c) {
                const samples = new Float32Array(frames);
                for (let i = 0; i < frames; ++i) {
                    const p = body + (i * format.channels + c) * width;
                    samples[i] = width === 1 ? (bytes[p] - 128) / 128 : view.getInt16(p, true) / 32768;
                }
                channels.push(samples);
            }
            return { rate: format.rate, channels };
        }
        at = body + size + (size & 1);
    }
    return null;
}

export class Sound {
    constructor() {
        this.context = null;
        this.clips = new Map();
        this.voice = null;
        // Whether the context was last asked to run: its state changes only later.
        this.awake = false;
        const start = () => this.start();
        for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, start, { capture: true });
    }

    start() {
        if (this.context) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
            this.context = new Context();
            this.awake = true;
        } catch {
            this.context = null;
            return;
        }
        if (!this.voice) this.sleep();
    }

    sleep() {
        if (!this.context || !this.awake) return;
        this.awake = false;
        this.context.suspend().catch(() => {});
    }

    wake() {
        if (!this.context || this.awake) return;
        this.awake = true;
        this.context.resume().catch(() => {});
    }

    // The decoded clip of resource `id` from its file image in the program's memory.
    clip(id, bytes) {
        if (!this.clips.has(id)) this.clips.set(id, decodeWave(bytes.slice()));
        return this.clips.get(id);
    }

    // Seconds the clip lasts, also when nothing can be heard.
    play(id, bytes, loop) {
        this.silence();
        const pcm = this.clip(id, bytes);
        if (!pcm) {
            this.sleep();
            return 0;
        }
        const seconds = pcm.channels[0].length / pcm.rate;
        if (!this.context) return seconds;
        try {
            const buffer = this.context.createBuffer(pcm.channels.length, pcm.channels[0].length, pcm.rate);
            pcm.channels.forEach((samples, c) => buffer.copyToChannel(samples, c));
            const source = this.context.createBufferSource();
            source.buffer = buffer;
            source.loop = loop;
            source.connect(this.context.destination);
            source.onended = () => {
                if (this.voice !== source) return;
                this.voice.disconnect();
                this.voice = null;
                this.sleep();
            };
            this.wake();
            source.start();
            this.voice = source;
        } catch {
            this.voice = null;
            this.sleep();
        }
        return seconds;
    }

    stop() {
        this.silence();
        this.sleep();
    }

    // Ends the clip playing, if any.
    silence() {
        if (!this.voice) return;
        const voice = this.voice;
        this.voice = null;
        try {
            voice.stop();
        } catch {
            // Already ended.
        }
        voice.disconnect();
    }

    close() {
        this.stop();
        this.context?.close().catch(() => {});
        this.context = null;
    }
}
