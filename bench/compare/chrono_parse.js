// The same typical texts through the peer date parser: parses per second (the best of
// three rounds of 300,000), one "name parses_per_second" line as parse_compare prints,
// followed by how many texts of the last round gave a date.
const path = require('path');
const chrono = require(path.resolve(process.argv[2], 'node_modules', 'chrono-node'));
const texts = ['tomorrow', 'next tuesday', '25 dec 2024', 'dec 25', '2nd monday of next month',
  'in 3 days', 'a fortnight', 'half past nine', 'quarter to noon', '9:30 pm',
  'noon', 'friday', '5/3/24', '31 january', 'today at 5pm'];
const parses = 300000;
const rounds = 3;  // the best of them, as parse_compare takes
let found = 0;
let best = 0;
for (let round = 0; round < rounds; ++round) {
  found = 0;
  const start = process.hrtime.bigint();
  for (let i = 0; i < parses; ++i) if (chrono.parseDate(texts[i % 15])) ++found;
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  best = Math.max(best, parses / seconds);
}
console.log(`chrono ${Math.round(best)} ${found}`);
