// Prints the tables of bench/compare/gif_codec.sh from its timings.
//   node gif_report.mjs <timings.txt> <frames.rgba> <gif dir> <raw dir> <runs> <encoder names...>
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

const [timingsPath, framesPath, gifDir, rawDir, runs, ...encoders] = process.argv.slice(2);
const runsOf = {};
for (const line of readFileSync(timingsPath, 'utf8').split('\n').filter(Boolean)) {
  const parts = line.split(' ');
  const cpu = Number(parts.pop()), wall = Number(parts.pop());
  (runsOf[parts.join(' ')] ??= []).push({ wall, cpu });
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const stat = (name) => {
  const list = runsOf[name];
  return list ? { wall: median(list.map((r) => r.wall)), cpu: median(list.map((r) => r.cpu)) } : undefined;
};
const source = readFileSync(framesPath);
const psnr = (raw) => {
  if (raw.length !== source.length) return NaN;
  let squared = 0, samples = 0;
  for (let i = 0; i < raw.length; i += 4) {
    for (let c = 0; c < 3; c++) {
      const d = raw[i + c] - source[i + c];
      squared += d * d;
    }
    samples += 3;
  }
  return squared === 0 ? 99 : 10 * Math.log10((255 * 255) / (squared / samples));
};

const pad = (s, n) => String(s).padStart(n);
const ms = (v) => (v === undefined ? '-' : v.toFixed(0));
const lumoraEncode = stat('encode lumora');
console.log(`\nGIF encode of ${framesPath} (medians of ${runs} interleaved whole-process runs)`);
console.log(`${'encoder'.padEnd(18)}${pad('wall ms', 9)}${pad('cpu ms', 9)}${pad('x lumora', 10)}${pad('x lumora-1t', 13)}` +
  `${pad('KB', 7)}${pad('PSNR dB', 9)}`);
for (const name of encoders) {
  const s = stat(`encode ${name}`);
  const bytes = statSync(join(gifDir, `${name}.gif`)).size;
  const own = readFileSync(join(rawDir, `${name}.lumora.rgba`));
  console.log(`${name.padEnd(18)}${pad(ms(s.wall), 9)}${pad(ms(s.cpu), 9)}${pad((s.wall / lumoraEncode.wall).toFixed(1), 10)}` +
    `${pad((s.wall / stat('encode lumora-1t').wall).toFixed(1), 13)}${pad((bytes / 1024).toFixed(0), 7)}${pad(psnr(own).toFixed(2), 9)}`);
}

console.log(`\nGIF decode and composition of each file, every frame written as raw RGBA (medians of ${runs} runs)`);
console.log(`${'file'.padEnd(18)}${pad('lumora ms', 11)}${pad('cpu', 7)}${pad('1t ms', 8)}${pad('cpu', 7)}` +
  `${pad('giflib ms', 11)}${pad('cpu', 7)}${pad('ffmpeg ms', 11)}${pad('cpu', 7)}${pad('giflib/lumora', 15)}` +
  `${pad('giflib/1t', 11)}${pad('frames = giflib', 17)}`);
for (const name of encoders) {
  const ours = stat(`decode lumora ${name}`), one = stat(`decode lumora-1t ${name}`);
  const giflib = stat(`decode giflib ${name}`), ffmpeg = stat(`decode ffmpeg ${name}`);
  const same = readFileSync(join(rawDir, `${name}.lumora.rgba`)).equals(readFileSync(join(rawDir, `${name}.giflib.rgba`)));
  console.log(`${name.padEnd(18)}${pad(ms(ours.wall), 11)}${pad(ms(ours.cpu), 7)}${pad(ms(one.wall), 8)}${pad(ms(one.cpu), 7)}` +
    `${pad(ms(giflib.wall), 11)}${pad(ms(giflib.cpu), 7)}${pad(ms(ffmpeg.wall), 11)}${pad(ms(ffmpeg.cpu), 7)}` +
    `${pad((giflib.wall / ours.wall).toFixed(2), 15)}${pad((giflib.wall / one.wall).toFixed(2), 11)}${pad(same ? 'yes' : 'no', 17)}`);
}
console.log('\nwall: elapsed time of the whole process; cpu: its user plus system time. lumora: one slice per');
console.log('processor; -1t: one thread (ffmpeg: -threads 1 after the input and one filter-graph thread;');
console.log('ImageMagick: -limit thread 1). gifenc and gif-encoder-2 run in node on one thread, node start included.');
