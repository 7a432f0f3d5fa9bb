#!/usr/bin/env python3
"""Every source file compiles on its own, with only what it includes itself.

The libraries and the tests compile in batches (a unity build): there a file
sees what the files before it in its batch included or defined, and may use a
class that only those brought in; the build without batches
(-DZEL_UNITY_BUILD=OFF) then fails. Compiling every file alone costs more
than the whole build, so this checks the files a batch can hide something
from, and only those:

1. From a built tree's batches, for each file after the first of its batch:
   the project headers the files before it reached and it does not reach
   itself (through quoted includes), and the names those headers and the
   earlier files define (classes, structs, enums, namespaces, type aliases,
   macros, functions); and the Qt classes whose headers the earlier files
   included by name and it does not (nor the precompiled header).
2. A file that uses none of those names compiled in its batch with what it
   reaches itself; every other one is compiled alone (gcc -fsyntax-only)
   with the command of a tree configured without batches, taking the built
   tree's generated headers (moc and uic output) and precompiled header.

What the first step cannot see (a name a file uses only through a macro
argument built by token pasting) is not checked; the build without batches
is the full proof (README).

    scripts/standalone_sources.py [built tree] [check tree] [jobs]
        (default: build, build-standalone, the CPUs this process may use)
    scripts/standalone_sources.py --all ...   compiles every file alone
    scripts/standalone_sources.py --selftest  checks what its patterns read

The built tree must be built in batches (scripts/setup.sh). Exit code 1,
with the compiler's messages, when a file does not compile alone.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SRC = os.path.realpath(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Where quoted includes are looked up besides the including file's folder:
# the include folders of the project's own targets (then the system's).
INCLUDE_ROOTS = (SRC, os.path.join(SRC, 'tests'))

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^">]+)[">]', re.M)
COMMENT_OR_STRING = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)
# The words that open a statement, never a declaration's return type.
NOT_STATEMENT = (r'(?!(?:return|co_return|co_yield|co_await|new|delete|throw|else|case|goto|do'
                 r'|emit|Q_EMIT|sizeof|alignof|typeid|decltype|static_assert)\b)')
DEFINED = [
    re.compile(r'\b(?:class|struct|union|enum(?:\s+class)?|namespace)\s+(?:Q_\w+_EXPORT\s+)?(\w+)\s*(?:final\s*)?(?::[^;{()]*)?\{'),
    re.compile(r'\busing\s+(\w+)\s*='),
    re.compile(r'\btypedef\b[^;{}]*?\b(\w+)\s*;'),
    re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M),
    # Functions declared or defined at the start of a line, named as the
    # project and Qt name theirs (a capital first): the library's lower-case
    # names (size, value, ...) are everywhere and would match every file.
    # A statement (return X(...), return new X(...), throw X(...)) uses X
    # and defines nothing.
    re.compile(r'^[ \t]*' + NOT_STATEMENT + r'(?:[\w:<>,*&~]+[ \t*&]+)+([A-Z]\w*)[ \t]*\(', re.M),
]
WORD = re.compile(r'\b[A-Za-z_]\w*\b')
# A function of any case counts where a file names it qualified
# (ZelTest::writeFile): kept apart as "::name", so that the library's
# lower-case names met unqualified are no sign.
LOWER_FUNCTION = re.compile(r'^[ \t]*' + NOT_STATEMENT + r'(?:[\w:<>,*&~]+[ \t*&]+)+([a-z_]\w*)[ \t]*\(', re.M)
QUALIFIED = re.compile(r'\w::[ \t]*([a-z_]\w*)[ \t]*[(<]')


class Sources:
    """The headers each file reaches, the project's and Qt's, and the names
    each file defines."""

    def __init__(self, system_dirs):
        self.system_dirs = tuple(system_dirs)
        self.raw = {}
        self.text = {}
        self.direct = {}
        self.closures = {}
        self.names = {}

    def read(self, path):
        if path not in self.raw:
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    self.raw[path] = f.read()
            except OSError:
                self.raw[path] = ''
            self.text[path] = COMMENT_OR_STRING.sub(' ', self.raw[path])
        return self.text[path]

    def resolve(self, kind, name, including):
        if kind == '<':
            # Only Qt's headers: the standard library's names are lower case
            # and never taken for a sign.
            if not name[:1] in 'Qq':
                return None
            bases = self.system_dirs
        else:
            bases = (os.path.dirname(including),) + INCLUDE_ROOTS + self.system_dirs
        for base in bases:
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path):
                return path
        return None

    def includes(self, path):
        if path not in self.direct:
            self.read(path)
            found = (self.resolve(k, n, path) for k, n in INCLUDE.findall(self.raw[path]))
            self.direct[path] = [h for h in found if h]
        return self.direct[path]

    def closure(self, path):
        """The project's and Qt's headers a file reaches."""
        if path not in self.closures:
            seen, todo = set(), [path]
            while todo:
                for header in self.includes(todo.pop()):
                    if header not in seen:
                        seen.add(header)
                        todo.append(header)
            self.closures[path] = seen
        return self.closures[path]

    def defined(self, path):
        if path not in self.names:
            text = self.read(path)
            self.names[path] = {n for pattern in DEFINED for n in pattern.findall(text)} | \
                {'::' + n for n in LOWER_FUNCTION.findall(text)}
        return self.names[path]

    def reached_names(self, path):
        names = set()
        for header in self.closure(path) | {path}:
            names |= self.defined(header)
        return names

    def used(self, path):
        text = self.read(path)
        return set(WORD.findall(text)) | {'::' + n for n in QUALIFIED.findall(text)}


def batches(built):
    """The source files of each batch of the built tree, in their order."""
    unity_include = re.compile(r'^#include "([^"]+)"', re.M)
    out = []
    for folder, _, files in os.walk(built):
        if os.path.basename(folder) != 'Unity':
            continue
        for name in files:
            if name.startswith('unity_') and name.endswith('.cxx'):
                with open(os.path.join(folder, name), encoding='utf-8') as f:
                    members = [os.path.realpath(p) for p in unity_include.findall(f.read())]
                out.append([m for m in members if m.startswith(os.path.join(SRC, ''))])
    return out


def at_risk(built, system_dirs):
    """The files of the project a batch may hide a missing include from."""
    sources = Sources(system_dirs)
    # What the precompiled headers give every file (the tests' adds QtTest).
    pch = os.path.join(SRC, 'cmake', 'zel_pch.h')
    everywhere = sources.reached_names(pch)
    qttest = sources.resolve('<', 'QtTest/QtTest', pch)
    if qttest:
        everywhere |= sources.reached_names(qttest)
    risky = set()
    for batch in batches(built):
        before = set()
        for member in batch:
            # A name the file reaches a definition of itself (a method of
            # the same name in a class it includes) is no sign.
            hidden = before - sources.reached_names(member) - everywhere
            if hidden & sources.used(member):
                risky.add(os.path.relpath(member, SRC))
            before |= sources.reached_names(member)
    return risky


def configure(check):
    # The options of the full build (scripts/setup.sh), the benches included,
    # without batches.
    subprocess.run(['cmake', '-S', SRC, '-B', check, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                    '-DZEL_UNITY_BUILD=OFF', '-DZEL_BUILD_BENCH=ON', '-DCMAKE_EXPORT_COMPILE_COMMANDS=ON',
                    '-DZEL_WERROR=ON'],
                   check=True, stdout=subprocess.DEVNULL)


def commands(built, check):
    """(source, argument list) of each source file of the project, its
    generated files taken from the built tree."""
    with open(os.path.join(check, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    trees = tuple(os.path.realpath(t) for t in (built, check))
    # Every path of the check tree (include folders, the precompiled header,
    # the build folder the test macros name) is the built tree's.
    in_check = re.compile(re.escape(trees[1]) + r'(?=[/"\s]|$)')
    out = []
    for e in entries:
        source = os.path.realpath(os.path.join(e['directory'], e['file']))
        # Files the build makes (moc's collections, resources, the
        # precompiled header's own source) are not the project's to check.
        if not source.startswith(os.path.join(SRC, '')) or source.startswith(tuple(t + '/' for t in trees)):
            continue
        args = [in_check.sub(trees[0], a) for a in shlex.split(e['command'])]
        if '-o' in args:
            at = args.index('-o')
            del args[at:at + 2]
        out.append((os.path.relpath(source, SRC), args + ['-fsyntax-only']))
    return sorted(out)


# Lines and the names the patterns above take them to define.
PATTERN_CASES = [
    ('QString Titolo(int n);', {'Titolo'}),
    ('static Finestra *Crea(QWidget *p)', {'Crea'}),
    ('int conta(int n);', {'::conta'}),
    ('class Dialogo : public QDialog {', {'Dialogo'}),
    ('    return new Dialogo(conta);', set()),
    ('    return Testo(Testo::TITOLO).translate();', set()),
    ('    return conta(3);', set()),
    ('    throw Errore(1);', set()),
    ('    else return Dialogo(x);', set()),
    ('    emit Cambiato(1);', set()),
    ('    delete Vecchio(p);', set()),
]


def selftest():
    failed = 0
    for line, expected in PATTERN_CASES:
        got = {n for pattern in DEFINED for n in pattern.findall(line)} | \
            {'::' + n for n in LOWER_FUNCTION.findall(line)}
        if got != expected:
            failed += 1
            print('%r defines %s, expected %s' % (line, sorted(got), sorted(expected)))
    return 1 if failed else 0


def main(argv):
    if argv[:1] == ['--selftest']:
        return selftest()
    every = '--all' in argv
    argv = [a for a in argv if a != '--all']
    built = os.path.realpath(argv[0] if len(argv) > 0 else os.path.join(SRC, 'build'))
    check = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(SRC, 'build-standalone'))
    jobs = int(argv[2]) if len(argv) > 2 else len(os.sched_getaffinity(0))
    if not os.path.isfile(os.path.join(built, 'CMakeFiles', 'zel_pch.dir', 'cmake_pch.hxx.gch')):
        print('%s is not built: run scripts/setup.sh first' % built, file=sys.stderr)
        return 2
    configure(check)
    todo = commands(built, check)
    if not todo or not batches(built):
        print('no source files or no batches found (%s, %s)' % (built, check), file=sys.stderr)
        return 2
    total = len(todo)
    if not every:
        system_dirs = sorted({a[len('-isystem'):] or args[i + 1] for _, args in todo
                              for i, a in enumerate(args) if a.startswith('-isystem')})
        risky = at_risk(built, system_dirs)
        todo = [t for t in todo if t[0] in risky]

    def run(item):
        name, args = item
        r = subprocess.run(args, cwd=check, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                           universal_newlines=True)
        return name, r.returncode, r.stdout

    failed = []
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for name, code, text in pool.map(run, todo):
            if code != 0:
                failed.append(name)
                print('%s does not compile on its own:\n%s' % (name, '\n'.join(text.splitlines()[:40])))
    print('standalone sources: %d of %d files compiled alone (the others cannot depend on their batch), '
          '%d do not compile on their own' % (len(todo), total, len(failed)))
    for name in failed:
        print('  ' + name)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
