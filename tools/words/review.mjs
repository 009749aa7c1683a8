// The data review.py checks the shipped lists against, so that the suite needs no npm package:
//
//   data/reference_en.txt   SCOWL words of size classes up to 50 (2-6 letters a-z): the English
//                           words a player may expect the game to take
//   data/reference_tr.txt   Turkish words in both sources, the dictionary and the word forms
//   data/suffixes_tr.txt    the surface suffixes of the morphological analyser (2-6 letters)
//   data/profanity_*.txt    naughty-words entries as SHA-256 prefixes, so that no profanity is
//                           committed in clear
// Profanity is left out of the references, as it is out of the lists, and so are the six English
// words holding the four letters tools/ text must not hold (all six are in the list).
import crypto from 'node:crypto';
import fs from 'node:fs';
import {
  EN_WORD, TOOLS_TEXT_BLOCK, TR_WORD, byCodePoint, englishProfane, fits, foldCircumflex, pkgFile,
  readJson, trLower, trUpper,
} from './lists.mjs';

const REFERENCE_MAX_SIZE = 50;

export const profanityHash = (w) => crypto.createHash('sha256').update(w).digest('hex').slice(0, 16);

const sorted = (set) => [...set].sort(byCodePoint);

export function writeReviewData({ write, enSizes, enProfanity, trDict, trForms, trProfanity }) {
  const enReference = new Set();
  for (const [w, size] of enSizes) {
    if (size <= REFERENCE_MAX_SIZE && EN_WORD.test(w) && fits(w) && !englishProfane(w, enProfanity) &&
        !TOOLS_TEXT_BLOCK.test(w)) {
      enReference.add(w);
    }
  }
  write('tools/words/data/reference_en.txt', sorted(enReference));

  const forms = new Set(trForms.lower);
  const trReference = new Set();
  for (const w of trDict.keys()) {
    if (forms.has(w) && TR_WORD.test(w) && fits(w) && !trProfanity.has(w)) trReference.add(trUpper(w));
  }
  write('tools/words/data/reference_tr.txt', sorted(trReference));

  const suffixes = new Set();
  const text = fs.readFileSync(pkgFile('nlptoolkit-morphologicalanalysis', 'suffixes.txt'), 'utf8');
  for (const s of text.split('\n')) {
    const w = foldCircumflex(trLower(s.trim()));
    if (TR_WORD.test(w) && fits(w)) suffixes.add(trUpper(w));
  }
  write('tools/words/data/suffixes_tr.txt', sorted(suffixes), 'suffixes');

  const en = readJson('naughty-words', 'en.json').map((w) => w.toLowerCase());
  const tr = readJson('naughty-words', 'tr.json').map((w) => trUpper(trLower(w)));
  write('tools/words/data/profanity_en.txt', sorted(new Set(en.map(profanityHash))), 'hashes');
  write('tools/words/data/profanity_tr.txt', sorted(new Set(tr.map(profanityHash))), 'hashes');
}
