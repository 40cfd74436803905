// Writes OUT as the module ENTRY with the page's own modules it imports (each MODULE, named as
// ENTRY imports it: './menu.js') inside it: the first frame waits for one file, not four.
// Each joined module keeps its own scope; what it exports is all ENTRY sees of it.
// Usage: node join_modules.mjs OUT ENTRY MODULE...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [out, entry, ...modules] = process.argv.slice(2);

function fail(why) {
    console.error(`join_modules: ${why}`);
    process.exit(1);
}

const EXPORT = /^export (?:async function|function|class|const|let) ([A-Za-z_$][\w$]*)/gm;
let source = readFileSync(entry, 'utf8');
const scopes = [];
for (const path of modules) {
    const name = basename(path);
    const text = readFileSync(path, 'utf8');
    if (/^\s*import\b/m.test(text)) fail(`${name} imports: join what it imports too`);
    const exported = [...text.matchAll(EXPORT)].map((match) => match[1]);
    if (/^export\b/m.test(text.replace(EXPORT, ''))) fail(`${name}: an export of a form this script does not join`);
    const local = `joined_${name.replace(/\W/g, '_')}`;
    scopes.push(`const ${local} = (() => {\n${text.replace(EXPORT, (match) => match.slice(7))}\n` +
        `return { ${exported.join(', ')} };\n})();\n`);
    const from = new RegExp(`^import (\\{[^}]*\\}) from '\\./${name.replace('.', '\\.')}';$`, 'm');
    const imported = source.match(from);
    if (!imported) fail(`${basename(entry)} does not import ./${name} in one import`);
    if (/\bas\b/.test(imported[1])) fail(`${basename(entry)} renames an import of ./${name}`);
    source = source.replace(from, `const ${imported[1]} = ${local};`);
}
if (/^import\b/m.test(source)) fail(`${basename(entry)} imports a module not joined`);
// The entry's own leading comment stays first.
const head = source.match(/^(?:\/\/.*\n)*/)[0];
writeFileSync(out, head + scopes.join('') + source.slice(head.length));
