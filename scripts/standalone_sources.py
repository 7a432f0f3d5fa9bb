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
   included by name and it does not (nor the precompiled header). Whatever
   the earlier files included, each Qt class it uses whose header it does
   not reach (a header the build generates, such as uic's, counts). A class
   its headers only declare (class QLineEdit;) it uses where it names a
   member or function they type with it (dialog.nameEdit->setText(...)).
2. A file that uses none of those names compiled in its batch with what it
   reaches itself; every other one is compiled alone (gcc -fsyntax-only)
   with the command of a tree configured without batches, taking the built
   tree's generated headers (moc and uic output) and precompiled header.

What the first step cannot see (a name a file uses only through a macro
argument built by token pasting; a class only declared that it reaches
through a variable declared auto, or whose member it passes on as its base
class) is not checked; the build without batches is the full proof (README).

    scripts/standalone_sources.py [built tree] [check tree] [jobs]
        (default: build, build-standalone, the CPUs this process may use)
    scripts/standalone_sources.py --all ...   compiles every file alone
    scripts/standalone_sources.py --selftest  checks what its patterns read, and
        which files of a small tree it compiles alone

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
# The words that open a statement, never a declaration's return type; none
# is a word of the type before a function's name, also after a label
# ("default: return X(" uses X).
NOT_STATEMENT = (r'(?!(?:return|co_return|co_yield|co_await|new|delete|throw|else|case|default|goto|do'
                 r'|emit|Q_EMIT|sizeof|alignof|typeid|decltype|static_assert)\b)')
# The words before a function's name: its type, qualifiers, a label.
TYPE_WORDS = r'(?:' + NOT_STATEMENT + r'[\w:<>,*&~]+[ \t*&]+)+'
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
    re.compile(r'^[ \t]*' + TYPE_WORDS + r'([A-Z]\w*)[ \t]*\(', re.M),
]
WORD = re.compile(r'\b[A-Za-z_]\w*\b')
# A function of any case counts where a file names it qualified
# (ZelTest::writeFile): kept apart as "::name", so that the library's
# lower-case names met unqualified are no sign.
LOWER_FUNCTION = re.compile(r'^[ \t]*' + TYPE_WORDS + r'([a-z_]\w*)[ \t]*\(', re.M)
QUALIFIED = re.compile(r'\w::[ \t]*([a-z_]\w*)[ \t]*[(<]')
# A class only declared ("class QLineEdit;"), and the members and functions
# typed with a pointer or reference to a class (QLineEdit *edit;
# QLineEdit *edit() const; QPointer<QLineEdit> edit;), not the parameters:
# a file that uses such a member needs the class defined.
FORWARD = re.compile(r'\b(?:class|struct)[ \t]+(\w+)[ \t]*;')
TYPED = re.compile(r'\b([A-Za-z_]\w*)[ \t]*(?:const\b[ \t]*)?(?:[*&>][ \t]*)+(?:const\b[ \t]*)?'
                   r'([A-Za-z_]\w*)[ \t]*(?=[;=({\[])')
# A name whose members a file reaches (edit->, edit()->, edit.).
DEREFERENCED = re.compile(r'\b(\w+)[ \t]*(?:\([^()]*\)[ \t]*)?(?:->|\.(?![.\d]))')
# Qt's headers named after a class (QtWidgets/QLineEdit), not its module
# headers (QtWidgets/QtWidgets).
QT_CLASS_HEADER = re.compile(r'Q[A-Z]\w*$')


class Sources:
    """The headers each file reaches, the project's and Qt's, and the names
    each file defines."""

    def __init__(self, system_dirs, generated_dirs=()):
        self.system_dirs = tuple(system_dirs)
        self.generated_dirs = tuple(generated_dirs)
        self.system_prefixes = tuple(os.path.join(d, '') for d in self.system_dirs)
        self.raw = {}
        self.text = {}
        self.direct = {}
        self.closures = {}
        self.names = {}
        self.words = {}
        self.reaching = {}
        self.forward = {}
        self.typed_names = {}
        self.qt = None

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
            bases = (os.path.dirname(including),) + INCLUDE_ROOTS + self.generated_dirs + self.system_dirs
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
        if path not in self.words:
            text = self.read(path)
            self.words[path] = set(WORD.findall(text)) | {'::' + n for n in QUALIFIED.findall(text)}
        return self.words[path]

    def dereferenced(self, path):
        if path not in self.reaching:
            self.reaching[path] = set(DEREFERENCED.findall(self.read(path)))
        return self.reaching[path]

    def qt_classes(self):
        """Each Qt class with a header of its name: the headers that define
        it (that header and the one it includes)."""
        if self.qt is None:
            self.qt = {}
            for folder in self.system_dirs:
                try:
                    names = os.listdir(folder)
                except OSError:
                    continue
                for name in names:
                    path = os.path.join(folder, name)
                    if QT_CLASS_HEADER.match(name) and os.path.isfile(path):
                        self.qt.setdefault(name, set()).update([path] + self.includes(path))
        return self.qt

    def declarations(self, path):
        """The classes a file of the project only declares, and {class: the
        names of members and functions it types with it}."""
        if path not in self.forward:
            if path.startswith(self.system_prefixes):
                self.forward[path], self.typed_names[path] = set(), {}
            else:
                text = self.read(path)
                self.forward[path] = set(FORWARD.findall(text))
                typed = {}
                for cls, name in TYPED.findall(text):
                    typed.setdefault(cls, set()).add(name)
                self.typed_names[path] = typed
        return self.forward[path], self.typed_names[path]

    def only_declared_used(self, path, complete):
        """The classes the file's project headers (or the file) only declare
        and it reaches the members of through a member or function typed
        with them (edit->setText(...)); complete: whether the file reaches
        a class's definition."""
        mine = [self.declarations(h) for h in self.closure(path) | {path}]
        declared = {c for forward, _ in mine for c in forward if not complete(c)}
        if not declared:
            return set()
        used = self.dereferenced(path)
        return {c for _, typed in mine for c in declared & typed.keys() if typed[c] & used}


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


def generated(built):
    """The folders of the headers the built tree generates (uic's ui_*.h)."""
    out = []
    for folder, dirs, _ in os.walk(built):
        if os.path.basename(folder).endswith('_autogen'):
            out += sorted(os.path.join(folder, d) for d in dirs if d.startswith('include'))
            dirs[:] = []
    return sorted(out)


def at_risk(built, system_dirs):
    """The files of the project a batch may hide a missing include from."""
    sources = Sources(system_dirs, generated(built))
    # What the precompiled headers give every file (the tests' adds QtTest).
    pch = os.path.join(SRC, 'cmake', 'zel_pch.h')
    common = [pch]
    qttest = sources.resolve('<', 'QtTest/QtTest', pch)
    if qttest:
        common.append(qttest)
    return {os.path.relpath(m, SRC) for m in hidden_from(batches(built), sources, common)}


def hidden_from(batch_list, sources, common):
    """The files of the batches (paths) that use something only an earlier
    file of their batch may bring them; common: the headers every file gets."""
    everywhere = set()
    common_headers = set(common)
    for header in common:
        everywhere |= sources.reached_names(header)
        common_headers |= sources.closure(header)
    qt_classes = sources.qt_classes()
    risky = set()
    for batch in batch_list:
        before = set()
        for at, member in enumerate(batch):
            own = sources.reached_names(member)
            reached = own | everywhere
            headers = sources.closure(member) | common_headers

            def complete(cls):
                return cls in reached or bool(qt_classes.get(cls, set()) & headers)

            used = sources.used(member)
            if at > 0:
                used = used | sources.only_declared_used(member, complete)
            # A name the file reaches a definition of itself (a method of
            # the same name in a class it includes) is no sign.
            hidden = before - reached
            # A Qt class whose header the file does not reach: an earlier
            # file may have included it in a way this cannot read (a header
            # the build generates, a folder of its own).
            missing = {c for c in used if c in qt_classes and not complete(c)}
            if at > 0 and (hidden & used or missing):
                risky.add(member)
            before |= own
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
    ('    default: return AppMsg(AppMsg::ERR_SCONOSCIUTO);', set()),
    ('    default: return conta(3);', set()),
    ('    fine: return Dialogo(x);', set()),
    ('    default: Avvisa(x);', set()),
]


# A small tree (a stand-in for Qt's headers, project headers, batches) and
# the files the check must compile alone in it.
FIXTURE = {
    'qt/QtCore/QString': '#include "qstring.h"\n',
    'qt/QtCore/qstring.h': 'class Q_CORE_EXPORT QString\n{\npublic:\n    QString();\n};\n',
    'qt/QtWidgets/QLineEdit': '#include "qlineedit.h"\n',
    'qt/QtWidgets/qlineedit.h': '#include <QtCore/qstring.h>\n'
                                'class Q_WIDGETS_EXPORT QLineEdit : public QWidget\n{\npublic:\n'
                                '    void setText(const QString &);\n};\n',
    'gen/ui_finestra.h': '#include <QtWidgets/QLineEdit>\nstruct Ui_Finestra { QLineEdit *riga; };\n',
    'src/dlg.h': '#pragma once\nclass QLineEdit;\nclass Conto;\n\nclass Dlg\n{\npublic:\n'
                 '    void imposta(QLineEdit *editor, int n);\n'
                 '    QLineEdit *nomeLineEdit = nullptr;\n    QLineEdit *campo() const;\n'
                 '    Conto *conto;\n};\n',
    'src/conto.h': '#pragma once\nclass Conto\n{\npublic:\n    int saldo() const;\n};\n',
    # The first files of the batches: they bring QLineEdit and Conto.
    'src/primo.cpp': '#include <QLineEdit>\n#include "conto.h"\n',
    'src/nascosto.cpp': '#include "ui_mancante.h"\n',
    # Members of a class only declared.
    'src/membro.cpp': '#include "dlg.h"\nvoid f(Dlg &d) { d.nomeLineEdit->setText(QString()); }\n',
    'src/funzione.cpp': '#include "dlg.h"\nvoid f(const Dlg &d) { d.campo()->setText(QString()); }\n',
    'src/saldo.cpp': '#include "dlg.h"\nint f(const Dlg &d) { return d.conto->saldo(); }\n',
    # QLineEdit named, its header reached by no file the check can read.
    'src/nomina.cpp': 'void f(QLineEdit *e) { e->setText(QString()); }\n',
    # Complete, or not used: nothing to compile alone.
    'src/completo.cpp': '#include "dlg.h"\n#include <QLineEdit>\n'
                        'void f(Dlg &d) { d.nomeLineEdit->setText(QString()); }\n',
    'src/generato.cpp': '#include "ui_finestra.h"\nvoid f(QLineEdit *e) { e->setText(QString()); }\n',
    'src/ignora.cpp': '#include "dlg.h"\n'
                      'void f(Dlg &d) { struct { int n; } editor{1}; d.imposta(nullptr, editor.n); }\n',
    'src/copia.cpp': '#include "dlg.h"\nvoid f(Dlg &d, const Dlg &e) { d.nomeLineEdit = e.nomeLineEdit; }\n',
    'src/proprio.cpp': '#include "dlg.h"\n#include "conto.h"\nint f(const Dlg &d) { return d.conto->saldo(); }\n',
}
FIXTURE_BATCHES = [
    ['primo', 'membro', 'funzione', 'saldo', 'completo', 'generato', 'ignora', 'copia', 'proprio'],
    ['nascosto', 'nomina'],
]
FIXTURE_HIDDEN = {'membro', 'funzione', 'saldo', 'nomina'}


def check_fixture():
    import tempfile
    with tempfile.TemporaryDirectory() as root:
        for name, text in FIXTURE.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(text)
        qt = os.path.join(root, 'qt')
        sources = Sources([qt, os.path.join(qt, 'QtCore'), os.path.join(qt, 'QtWidgets')],
                          [os.path.join(root, 'gen')])
        batch_list = [[os.path.join(root, 'src', n + '.cpp') for n in b] for b in FIXTURE_BATCHES]
        common = [os.path.join(qt, 'QtCore', 'QString')]
        got = {os.path.basename(p)[:-len('.cpp')] for p in hidden_from(batch_list, sources, common)}
    if got != FIXTURE_HIDDEN:
        print('compiled alone: %s, expected %s' % (sorted(got), sorted(FIXTURE_HIDDEN)))
        return 1
    return 0


def selftest():
    failed = 0
    for line, expected in PATTERN_CASES:
        got = {n for pattern in DEFINED for n in pattern.findall(line)} | \
            {'::' + n for n in LOWER_FUNCTION.findall(line)}
        if got != expected:
            failed += 1
            print('%r defines %s, expected %s' % (line, sorted(got), sorted(expected)))
    failed += check_fixture()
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
