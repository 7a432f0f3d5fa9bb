#!/usr/bin/env python3
"""Give every test file's private namespace a name of its own.

The test files of one folder compile in batches (a unity build): two files
that both define a helper `makeDoc` in an anonymous namespace would clash in
one batch. Each file therefore keeps its helpers and its test class in a
namespace named after the file (tst_contbase.cpp -> zt_contbase) and makes
its registered classes visible with a using-declaration.

    scripts/test_namespaces.py [--check] [files...]   (default: tests/**/tst_*.cpp)

With --check nothing is written; the exit code is 1 when a file still needs it.
"""
import pathlib, re, sys

REG = re.compile(r'^(?:ZEL_TEST|ZEL_TEST_GUILESS)\(([A-Za-z0-9_]+)\)|^ZEL_TEST_CHILD\([^,]*,\s*([A-Za-z0-9_]+)\)')


def convert(text, stem):
    ns = 'zt_' + stem[4:] if stem.startswith('tst_') else 'zt_' + stem
    lines = text.split('\n')
    if any(l.startswith('namespace %s {' % ns) for l in lines):
        return text
    try:
        first = next(i for i, l in enumerate(lines) if l.rstrip() == 'namespace {')
    except StopIteration:
        return text
    regs = [(i, REG.match(l).group(1) or REG.match(l).group(2)) for i, l in enumerate(lines) if REG.match(l)]
    if not regs:
        return text
    first_reg = regs[0][0]
    # the closing brace of the outer namespace: the last "}" line before the registrations
    close = max(i for i in range(first, first_reg) if lines[i].startswith('}'))
    lines[first] = 'namespace %s {' % ns
    lines[close] = '} // namespace %s' % ns
    using = ['using %s::%s;' % (ns, cls) for _, cls in regs]
    lines[close + 1:close + 1] = [''] + using
    return '\n'.join(lines)


def main(argv):
    check = '--check' in argv
    files = [a for a in argv if not a.startswith('--')]
    if not files:
        files = sorted(str(p) for p in pathlib.Path('tests').rglob('tst_*.cpp'))
    todo = []
    for f in files:
        p = pathlib.Path(f)
        old = p.read_text()
        new = convert(old, p.stem)
        if new != old:
            todo.append(f)
            if not check:
                p.write_text(new)
    if check and todo:
        print('\n'.join(todo))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
