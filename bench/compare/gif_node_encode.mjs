// Encodes raw RGBA frames with the npm encoders gifenc and gif-encoder-2 and prints one line per
// encoder: name, milliseconds spent encoding (node start and file reading excluded), output path.
//   node gif_node_encode.mjs <node_modules dir> <frames.rgba> <width> <height> <count> <fps> <out dir>
import { createRequire } from 'node:module';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const [modules, framesPath, w, h, n, fps, outDir] = process.argv.slice(2);
const width = Number(w), height = Number(h), count = Number(n), delay = Math.round(1000 / Number(fps));
const require = createRequire(resolve(modules, 'x.js'));
const raw = readFileSync(framesPath);
const frameBytes = width * height * 4;
const frames = [];
// Each frame gets its own buffer: gifenc reads whole underlying buffers.
for (let k = 0; k < count; k++) frames.push(new Uint8ClampedArray(raw.subarray(k * frameBytes, (k + 1) * frameBytes)));

{
  const { GIFEncoder, quantize, applyPalette } = require('gifenc');
  const start = process.hrtime.bigint();
  const gif = GIFEncoder();
  for (const rgba of frames) {
    const palette = quantize(rgba, 256);
    gif.writeFrame(applyPalette(rgba, palette), width, height, { palette, delay });
  }
  gif.finish();
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const out = join(outDir, 'gifenc.gif');
  writeFileSync(out, gif.bytes());
  console.log(`gifenc ${ms.toFixed(1)} ${out}`);
}
{
  const GIFEncoder = require('gif-encoder-2');
  const start = process.hrtime.bigint();
  const encoder = new GIFEncoder(width, height, 'neuquant', false);
  encoder.setDelay(delay);
  encoder.setQuality(20);
  encoder.setRepeat(0);
  encoder.start();
  for (const rgba of frames) encoder.addFrame(rgba);
  encoder.finish();
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const out = join(outDir, 'gif-encoder-2.gif');
  writeFileSync(out, encoder.out.getData());
  console.log(`gif-encoder-2 ${ms.toFixed(1)} ${out}`);
}
