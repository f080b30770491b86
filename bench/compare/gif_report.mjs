// Prints the table of bench/compare/gif_codec.sh from its measurements.
//   node gif_report.mjs <encoders.txt> <encode.json> <decode.json> <ffmpeg_decode.txt>
import { readFileSync, statSync } from 'node:fs';
import { basename } from 'node:path';

const [encodersPath, encodePath, decodePath, ffmpegPath] = process.argv.slice(2);
const lines = (p) => readFileSync(p, 'utf8').split('\n').filter(Boolean).map((l) => l.split(' '));
const encodeRuns = JSON.parse(readFileSync(encodePath, 'utf8')).benchmarks;
const encode = encodeRuns.find((b) => b.aggregate_name === 'min') ?? encodeRuns[0];
const encodeMedian = encodeRuns.find((b) => b.aggregate_name === 'median');
const decode = JSON.parse(readFileSync(decodePath, 'utf8')).benchmarks;
const ffmpegDecode = Object.fromEntries(lines(ffmpegPath).map(([name, ms]) => [name, Number(ms)]));

const rows = [{ name: 'lumora', ms: encode.real_time, bytes: encode.bytes }];
for (const [name, ms, out] of lines(encodersPath)) rows.push({ name, ms: Number(ms), bytes: statSync(out).size, file: basename(out, '.gif') });
rows[0].file = 'lumora';
const decodeOf = (kind, file) => decode.find((b) => b.name === `BM_${kind}Decode/${file}/real_time`);

const pad = (s, n) => String(s).padStart(n);
console.log(`${'encoder'.padEnd(14)}${pad('encode ms', 11)}${pad('x Lumora', 10)}${pad('KB', 9)}${pad('PSNR dB', 9)}` +
  `${pad('decode ms', 11)}${pad('giflib ms', 11)}${pad('ffmpeg ms', 11)}`);
for (const r of rows) {
  const ours = decodeOf('Lumora', r.file);
  const giflib = decodeOf('Giflib', r.file);
  console.log(`${r.name.padEnd(14)}${pad(r.ms.toFixed(0), 11)}${pad((r.ms / rows[0].ms).toFixed(1), 10)}` +
    `${pad((r.bytes / 1024).toFixed(0), 9)}${pad(ours ? ours.psnr.toFixed(2) : '-', 9)}` +
    `${pad(ours ? ours.real_time.toFixed(1) : '-', 11)}${pad(giflib ? giflib.real_time.toFixed(1) : '-', 11)}` +
    `${pad(ffmpegDecode[r.file] ?? '-', 11)}`);
}
console.log(`encode ms: Lumora in-process with the processor count of slices, fastest of ${encodeRuns.filter((b) => b.run_type === 'iteration').length} runs` +
  (encodeMedian ? ` (median ${encodeMedian.real_time.toFixed(0)} ms)` : '') + '; ffmpeg and ImageMagick as whole runs;');
console.log('gifenc and gif-encoder-2 inside node. Decode: every frame composed; Lumora and giflib in-process.');
