// Encodes raw RGBA frames with one npm encoder (gifenc or gif-encoder-2) and writes the file, as
// one whole process, so that node's start and the file reading count as they do for every other
// contender:
//   node gif_node_encode.mjs <node_modules dir> <encoder> <frames.rgba> <width> <height> <count> <fps> <out.gif>
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

const [modules, encoderName, framesPath, w, h, n, fps, out] = process.argv.slice(2);
const width = Number(w), height = Number(h), count = Number(n), delay = Math.round(1000 / Number(fps));
const require = createRequire(resolve(modules, 'x.js'));
const raw = readFileSync(framesPath);
const frameBytes = width * height * 4;
const frames = [];
// Each frame gets its own buffer: gifenc reads whole underlying buffers.
for (let k = 0; k < count; k++) frames.push(new Uint8ClampedArray(raw.subarray(k * frameBytes, (k + 1) * frameBytes)));

if (encoderName === 'gifenc') {
  const { GIFEncoder, quantize, applyPalette } = require('gifenc');
  const gif = GIFEncoder();
  for (const rgba of frames) {
    const palette = quantize(rgba, 256);
    gif.writeFrame(applyPalette(rgba, palette), width, height, { palette, delay });
  }
  gif.finish();
  writeFileSync(out, gif.bytes());
} else if (encoderName === 'gif-encoder-2') {
  const GIFEncoder = require('gif-encoder-2');
  const encoder = new GIFEncoder(width, height, 'neuquant', false);
  encoder.setDelay(delay);
  encoder.setQuality(20);
  encoder.setRepeat(0);
  encoder.start();
  for (const rgba of frames) encoder.addFrame(rgba);
  encoder.finish();
  writeFileSync(out, encoder.out.getData());
} else {
  console.error(`unknown encoder ${encoderName}`);
  process.exit(2);
}
