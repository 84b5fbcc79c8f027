#!/usr/bin/env python3
"""Checks the include graph of the program's sources.

A class is the pair of its header and source file. Among the classes of src/app no class may
reach itself through includes (an include cycle), and no file of src/core may include a file of
src/app. Prints every violation and exits with 1 when there is one.

    tools/check-includes.py [SOURCE_DIR]
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(root):
    """Maps each class ("app/shell/tmainform") to the includes of its header and source."""
    graph = {}
    for layer in ("core", "app"):
        for path in sorted((root / "src" / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = f"{layer}/{path.relative_to(root / 'src' / layer).with_suffix('')}"
            includes = INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))
            graph.setdefault(unit, set()).update(includes)
    return graph


def resolve(root, include):
    """The class an include names: the app's file first, as on the app's include path."""
    for layer in ("app", "core"):
        if (root / "src" / layer / include).is_file():
            return f"{layer}/{Path(include).with_suffix('')}"
    return None


def cycles(edges):
    """Strongly connected components of more than one class (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, ()):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    graph = units(root)
    edges = {}
    problems = []
    for unit, includes in graph.items():
        for include in includes:
            target = resolve(root, include)
            if target is None or target == unit:
                continue
            if unit.startswith("core/") and target.startswith("app/"):
                problems.append(f"{unit} includes {include} of the desktop program")
            if unit.startswith("app/") and target.startswith("app/"):
                edges.setdefault(unit, set()).add(target)
    for component in cycles(edges):
        problems.append(f"include cycle of {len(component)} classes: " + ", ".join(component))
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(graph)} classes, no include cycle in src/app, no core file includes the app")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
