#!/usr/bin/env python3
"""Holds every include of the sources to the layers in LAYERS.

Reads LAYERS at the root of the tree, then every source file (.h .hpp .c .cpp .rc) of the work
tree that git tracks or would add (untracked and not ignored), outside the folders LAYERS calls
foreign, and fails on each include outside the rule of the includer's folder, naming file and
line. A file belongs to the longest folder LAYERS names that holds it; tests/X without a line of
its own is held to X's rule, and tests/X may always include what X may, X itself and
tests/support. A bare include ("Name.h") is found beside the includer, then in the folders of
the search line. An include in <...> that names a file of the tree from the root or a search
folder (the decoder's include folders among them) is held to the same rule (the root is on the
compiler's include path); any other is a system header. Includes in comments and in #if 0 are
not read.

Usage: check-layers.py [ROOT]    (default: the tree this script is in)
       check-layers.py --self-test
"""
import os
import re
import subprocess
import sys
import tempfile

SOURCE = re.compile(r'\.(h|hpp|c|cpp|rc)$')
INCLUDE = re.compile(r'^\s*#\s*include\s*("([^"]+)"|<([^>]+)>)')
CONDITION = re.compile(r'^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)')
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def without_comments(text):
    """The text with each comment blanked (its line breaks kept), literals left as they are."""
    def blank(m):
        token = m.group(0)
        return token if token[0] in '"\'' else ' ' + '\n' * token.count('\n')
    return COMMENT_OR_LITERAL.sub(blank, text)


def live_lines(text):
    """(line number, line) of the text outside comments and outside #if 0 ... #else/#endif."""
    depth = 0  # nesting inside a dead block, 0 outside any
    for number, line in enumerate(without_comments(text).split('\n'), 1):
        m = CONDITION.match(line)
        if m:
            word, rest = m.group(1), m.group(2).strip()
            if depth:
                if word.startswith('if'):
                    depth += 1
                elif word == 'endif' or (depth == 1 and word in ('else', 'elif')):
                    depth -= 1
                continue
            if word == 'if' and rest == '0':
                depth = 1
            continue
        if not depth:
            yield number, line


class Layers:
    def __init__(self, text):
        self.rules = {}       # folder -> list of items (folders, files, group names, '*')
        self.order = []
        self.groups = {}
        self.foreign = []
        self.search = []
        entries = []  # (line number, text); an indented line goes on the entry before it
        for number, raw in enumerate(text.splitlines(), 1):
            line = raw.split('#', 1)[0]
            if not line.strip():
                continue
            if line[0].isspace() and entries:
                entries[-1] = (entries[-1][0], entries[-1][1] + ' ' + line.strip())
            else:
                entries.append((number, line.strip()))
        for number, line in entries:
            if '=' in line and (':' not in line or line.index('=') < line.index(':')):
                name, items = line.split('=', 1)
                self.groups[name.strip()] = items.split()
                continue
            if ':' not in line:
                raise SystemExit(f'LAYERS:{number}: neither "folder: ..." nor "name = ..."')
            folder, items = line.split(':', 1)
            folder = folder.strip().rstrip('/')
            if folder == 'foreign':
                self.foreign += [i.rstrip('/') for i in items.split()]
            elif folder == 'search':
                self.search += [i.rstrip('/') for i in items.split()]
            else:
                if folder in self.rules:
                    raise SystemExit(f'LAYERS:{number}: {folder} named twice')
                self.rules[folder] = items.split()
                self.order.append(folder)

    def folder_of(self, path):
        best = None
        for folder in self.rules:
            if path.startswith(folder + '/') and (best is None or len(folder) > len(best)):
                best = folder
        if path.startswith('tests/'):
            # tests/X mirrors X, with or without a line of its own.
            mirrored = self.folder_of(path[len('tests/'):])
            if mirrored and (best is None or len('tests/' + mirrored) > len(best)):
                best = 'tests/' + mirrored
        return best

    def foreign_of(self, path):
        """The foreign folder that holds path, None for none."""
        return next((x for x in self.foreign if path.startswith(x + '/')), None)

    def expand(self, items, seen=()):
        out = []
        for item in items:
            if item in self.groups:
                if item in seen:
                    raise SystemExit(f'LAYERS: group {item} names itself')
                out += self.expand(self.groups[item], seen + (item,))
            else:
                out.append(item.rstrip('/'))
        return out

    def allowed(self, folder):
        """What the sources of folder may include: folders and single files."""
        items = [folder] + self.expand(self.rules.get(folder, []))
        if folder.startswith('tests/'):
            mirrored = folder[len('tests/'):]
            items += ['tests/support', mirrored] + self.expand(self.rules.get(mirrored, []))
        return items

    def permits(self, folder, target):
        target_folder = self.folder_of(target)
        for item in self.allowed(folder):
            if item == '*' or item == target or item == target_folder:
                return True
            # A foreign folder is allowed whole: its own layout is not ours.
            if item in self.foreign and target.startswith(item + '/'):
                return True
        return False


def listed_files(root):
    """The files of the tree: those git tracks and those it would add (not ignored), as they
    stand in the work tree (a tracked file deleted there is gone)."""
    out = subprocess.run(['git', '-C', root, 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                         capture_output=True, check=True)
    names = {f for f in out.stdout.decode('utf-8').split('\0') if f}
    return [f for f in names if os.path.isfile(os.path.join(root, f))]


def resolve_system(name, files, layers):
    """A <...> include: a file of the tree from the root or a search folder, else None."""
    for folder in [''] + layers.search:
        candidate = os.path.normpath(os.path.join(folder, name))
        if candidate in files:
            return candidate
    return None


def resolve(name, includer, files, layers):
    if '/' in name and not name.startswith('.'):
        beside = os.path.normpath(os.path.join(os.path.dirname(includer), name))
        return name if name in files else (beside if beside in files else None)
    folder = os.path.dirname(includer)
    while True:
        candidate = os.path.normpath(os.path.join(folder, name))
        if candidate in files:
            return candidate
        if not folder:
            break
        folder = os.path.dirname(folder)
    for folder in layers.search:
        candidate = os.path.join(folder, name)
        if candidate in files:
            return candidate
    return None


def check(root):
    with open(os.path.join(root, 'LAYERS'), encoding='utf-8') as f:
        layers = Layers(f.read())
    files = set(listed_files(root))
    faults = []
    read = 0
    for path in sorted(files):
        if not SOURCE.search(path) or any(path.startswith(x + '/') for x in layers.foreign):
            continue
        folder = layers.folder_of(path)
        if folder is None:
            faults.append(f'{path}: lies in no folder of LAYERS')
            continue
        read += 1
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            text = f.read()
        for number, line in live_lines(text):
            m = INCLUDE.match(line)
            if not m:
                continue
            if m.group(2) is not None:
                target = resolve(m.group(2), path, files, layers)
                if target is None:
                    faults.append(f'{path}:{number}: {m.group(1)} names no file of the tree')
                    continue
            else:
                target = resolve_system(m.group(3), files, layers)
                if target is None:
                    continue
            if not layers.permits(folder, target):
                owner = layers.folder_of(target) or layers.foreign_of(target) or 'no folder of LAYERS'
                faults.append(f'{path}:{number}: {folder}/ may not include {m.group(1)} ({owner})')
    for fault in faults:
        print(fault)
    print(f'check-layers: {read} files read, {len(faults)} includes outside LAYERS')
    return 1 if faults else 0


def self_test():
    """A small tree with includes that point up or name no file, plainly or in tricky forms:
    each is found, and none in a comment or in #if 0. A foreign library's headers, reached in
    <...> through its include folders, are refused where the layers do not allow the library;
    a file git does not track yet is read, one it ignores is not."""
    layers = ('low:\nhigh: low ext\nface = high/Face.h\nmid: low face\ntests/support: low\n'
              'foreign: ext\nsearch: ext/vorbis/include ext/ogg/include\n')
    tree = {
        'LAYERS': layers,
        '.gitignore': 'gen/\n',
        'low/A.h': '#pragma once\n',
        'low/B.cpp': '#include "low/A.h"\n#include "high/C.h"\n',
        'high/C.h': '#include "low/A.h"\n#include <vorbis/codec.h>\n#include <ogg/ogg.h>\n',
        'high/Face.h': '#pragma once\n',
        'mid/D.cpp': '#include "high/Face.h"\n#include "high/C.h"\n#include "low/Gone.h"\n',
        'mid/V.cpp': '#include <vorbis/codec.h>\n#include <ogg/ogg.h>\n#include <ext/ogg/include/ogg/ogg.h>\n',
        'tests/high/T.cpp': '#include "high/C.h"\n#include "low/A.h"\n#include "tests/support/S.h"\n',
        'tests/support/S.h': '#pragma once\n',
        'ext/vorbis/include/vorbis/codec.h': '#include "high/C.h"\n',
        'ext/ogg/include/ogg/ogg.h': '#pragma once\n',
        'low/Deleted.cpp': '#include "high/C.h"\n',
        'low/E.cpp': ('// #include "high/C.h"\n'
                      '/* a comment over lines\n#include "high/C.h"\n*/\n'
                      '#if 0\n#include "high/C.h"\n#ifdef X\n#endif\n#include "high/C.h"\n#else\n'
                      '#include "low/A.h"\n#endif\n'
                      '/* before */ #include "high/C.h"\n'
                      '#include <high/C.h>\n'
                      '#include <windows.h>\n'
                      '#include "../high/C.h"\n'
                      '#include "low/A.h" // "high/C.h"\n'
                      'const char* s = "/*";\n#include "high/C.h"\n'),
    }
    # Made after git add: a new file not yet tracked, and one git ignores.
    untracked = {
        'low/New.cpp': '#include "high/C.h"\n',
        'gen/Made.cpp': '#include "high/C.h"\n',
    }
    expected = ['low/B.cpp:2:', 'low/E.cpp:13:', 'low/E.cpp:14:', 'low/E.cpp:16:', 'low/E.cpp:19:',
                'low/New.cpp:1:', 'mid/D.cpp:2:', 'mid/D.cpp:3:', 'mid/V.cpp:1:', 'mid/V.cpp:2:',
                'mid/V.cpp:3:']

    def write(root, files):
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)

    with tempfile.TemporaryDirectory() as root:
        write(root, tree)
        subprocess.run(['git', 'init', '-q', root], check=True)
        subprocess.run(['git', '-C', root, 'add', '.'], check=True)
        write(root, untracked)
        os.remove(os.path.join(root, 'low/Deleted.cpp'))
        result = subprocess.run([sys.executable, __file__, root], capture_output=True, text=True)
    found = [line.split(' ', 1)[0] for line in result.stdout.splitlines() if not line.startswith('check-layers:')]
    if result.returncode != 1 or found != expected:
        print('check-layers self-test failed: expected', expected, 'got', found, result.stdout, result.stderr)
        return 1
    print('check-layers self-test: the fixture tree is refused as it should be')
    return 0


if __name__ == '__main__':
    if sys.argv[1:] == ['--self-test']:
        sys.exit(self_test())
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sys.exit(check(root))
