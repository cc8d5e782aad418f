#!/usr/bin/env python3
"""Holds scripts/deps to what the project runs: every program that the tests and benchmarks
start, that the play command and its build use, and that the page's build and server use,
comes from a Debian package that the matching list of scripts/deps brings (the package
itself, one it depends on, or one every Debian system has: Essential or required).

  packages.py SOURCE BUILD [WEB_BUILD]

What is read: the programs each wh_need / wh_can names (tests/support/needs.bash), every
word of the scripts that is the name of a program on PATH (comments left out), the compiler,
make and pkg-config a build was configured with, and the headers and libraries the build
compiled and linked against (its dependency files and link lines). Each is traced to its
package with dpkg -S. Fails naming every package a list does not bring, and the program or
file, and where it is used, that needs it. Then the play and test commands, run by a user who
is not root while a package is missing: the apt-get line to run, status 1, nothing started;
and a test's missing program, a failure in CI (CI=true) and elsewhere a skip, named either way.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SOURCE = Path(sys.argv[1]).resolve()
BUILD = Path(sys.argv[2]).resolve()
WEB_BUILD = Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None

# Words of the scripts that are the names of programs but start none: the shell's own
# commands, and words that happen to be programs' names where the scripts mean something else.
BASH_OWN = set(subprocess.run(["bash", "-c", "compgen -b; compgen -k"], capture_output=True,
                              text=True, check=True).stdout.split())
NOT_CALLS = {
    "walkerhunt",  # the program under test, passed by path
    "import",      # Python's keyword (ImageMagick's import is named by wh_need)
    "open", "red", "screen", "view", "zip",  # words of messages and names: "the end screen"
}


def deps_list(kind):
    out = subprocess.run([str(SOURCE / "scripts/deps"), "--list", kind], capture_output=True,
                         text=True, check=True).stdout
    return out.split()


def dpkg_database():
    fields = "${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t${Pre-Depends}\t${Depends}\t${Provides}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f", fields], capture_output=True, text=True,
                         check=True).stdout
    installed, always, depends, providers = set(), set(), {}, {}
    for line in out.splitlines():
        name, status, essential, priority, pre, dep, provides = line.split("\t")
        if not status.startswith("ii"):
            continue
        installed.add(name)
        if essential == "yes" or priority == "required":
            always.add(name)
        depends[name] = [alternatives for alternatives in (pre + "," + dep).split(",") if alternatives.strip()]
        for virtual in provides.split(","):
            if virtual.strip():
                providers.setdefault(package_name(virtual), set()).add(name)
    return installed, always, depends, providers


def package_name(text):
    """The bare name in 'libfoo:amd64 (>= 1.2)'."""
    return re.split(r"[\s:(]", text.strip(), maxsplit=1)[0]


def closure(roots, installed, depends, providers):
    """Every installed package that installing roots brings, through Depends and Pre-Depends."""
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        for alternatives in depends.get(name, []):
            for choice in alternatives.split("|"):
                wanted = package_name(choice)
                found = [wanted] if wanted in installed else sorted(providers.get(wanted, ()))
                if found:
                    todo.extend(found)
                    break
    return seen


def owners(paths):
    """path -> packages owning it (dpkg -S), for paths dpkg knows; /usr-merged names tried both ways."""
    result = {}
    todo = {}
    for path in paths:
        real = os.path.realpath(path)
        todo[path] = [real]
        if real.startswith("/usr/"):
            todo[path].append(real[4:])
        elif real.startswith(("/bin/", "/sbin/", "/lib/", "/lib64/")):
            todo[path].append("/usr" + real)
    queries = sorted({candidate for candidates in todo.values() for candidate in candidates})
    known = {}
    for start in range(0, len(queries), 200):
        out = subprocess.run(["dpkg", "-S"] + queries[start:start + 200], capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            names, _, path = line.rpartition(": ")
            if path in queries and not names.startswith("diversion"):
                known[path] = {package_name(name) for name in names.split(",")}
    for path, candidates in todo.items():
        for candidate in candidates:
            if candidate in known:
                result[path] = known[candidate]
                break
    return result


def code_words(path):
    """The words of a script outside its comments."""
    text = path.read_text(errors="replace")
    if path.suffix == ".js":
        text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
        text = re.sub(r"(^|\s)//.*", " ", text, flags=re.M)
    else:
        text = re.sub(r"(^|\s)#.*", " ", text, flags=re.M)
    return set(re.findall(r"(?<![\w./$-])(/?[A-Za-z][\w.+-]*(?:/[\w.+-]+)*)", text))


def is_script(path):
    if path.suffix in (".sh", ".bash", ".py", ".js"):
        return True
    if path.suffix:
        return False
    try:
        return path.read_bytes()[:2] == b"#!"
    except OSError:
        return False


def scripts_under(*places):
    found = []
    for place in places:
        place = SOURCE / place
        if place.is_file():
            found.append(place)
        elif place.is_dir():
            found += [p for p in sorted(place.rglob("*")) if p.is_file() and
                      "node_modules" not in p.parts and p != Path(__file__).resolve() and
                      is_script(p)]
    return found


def programs_in(files, needs):
    """program path -> the files that start it. needs collects wh_need/wh_can's (tool, package, file)."""
    used = {}
    for path in files:
        text = path.read_text(errors="replace")
        for tool, package in re.findall(r"\bwh_(?:need|can)\s+([\w./+-]+)\s+([\w.+-]+)", text):
            if tool in ("TOOL", '"$tool"', "$1"):
                continue
            needs.append((tool, package, path))
        for word in code_words(path):
            if word in BASH_OWN or word in NOT_CALLS:
                continue
            if word.startswith("/"):
                program = word if os.path.isfile(word) and os.access(word, os.X_OK) else None
            else:
                program = shutil.which(word)
            if program and program.startswith(("/usr/", "/bin/", "/sbin/")):
                used.setdefault(program, set()).add(path)
    return used


def cache_programs(build):
    """The compiler, make and pkg-config a build was configured with."""
    used = {}
    # The build's own cache, and those of the builds it makes inside it (the page's host tools).
    for cache in build.rglob("CMakeCache.txt"):
        for line in cache.read_text().splitlines():
            m = re.match(r"(CMAKE_CXX_COMPILER|CMAKE_MAKE_PROGRAM|PKG_CONFIG_EXECUTABLE|CMAKE_AR|"
                         r"CMAKE_RANLIB|CMAKE_LINKER|CMAKE_TOOLCHAIN_FILE):\w+=(/.+)", line)
            if m and os.path.exists(m.group(2)):
                used.setdefault(m.group(2), set()).add(cache)
    return used


def build_files(build, under):
    """System headers and libraries that the objects under build/under were built with."""
    used = {}
    for depfile in (build / under).rglob("*.o.d"):
        for path in re.findall(r"(/usr/\S+)", depfile.read_text(errors="replace")):
            used.setdefault(path.rstrip("\\"), set()).add(depfile)
    # The link lines of the targets that were built (that have objects), not of every target.
    for link in (build / under).rglob("link.txt"):
        if not any(link.parent.rglob("*.o.d")):
            continue
        for path in re.findall(r"(/usr/\S+\.(?:so|a))\b", link.read_text()):
            used.setdefault(path, set()).add(link)
    return used


def where(files):
    names = sorted(str(Path(f).relative_to(SOURCE)) if str(f).startswith(str(SOURCE) + "/") else str(f)
                   for f in files)
    return ", ".join(names[:3]) + (f" and {len(names) - 3} more" if len(names) > 3 else "")


def check(kind, used, needs, db):
    installed, always, depends, providers = db
    brought = closure(deps_list(kind), installed, depends, providers) | always
    problems = []
    missing_tools = [(tool, package, path) for tool, package, path in needs
                     if not (os.path.exists(tool) if "/" in tool else shutil.which(tool))]
    # A program that is not there is known only by the package its wh_need names.
    for tool, package, path in missing_tools:
        if package in deps_list(kind):
            problems.append(f"{tool} (from {package}, in {where([path])}) is not installed: "
                            f"run scripts/deps {kind}")
        else:
            problems.append(f"{package} (for {tool}, in {where([path])}) is not in scripts/deps {kind}")
    for tool, _, path in needs:
        program = tool if "/" in tool else shutil.which(tool)
        if program:
            used.setdefault(program, set()).add(path)
    owned = owners(sorted(used))
    by_package = {}
    for path, packages in owned.items():
        if not packages & brought:
            for package in sorted(packages):
                by_package.setdefault(package, []).append(path)
    for package, paths in sorted(by_package.items()):
        files = set().union(*(used[p] for p in paths))
        problems.append(f"{package} (for {', '.join(sorted(paths)[:3])}, used in {where(files)}) "
                        f"is not in scripts/deps {kind}")
    unowned = sorted(p for p in used if p not in owned and p.startswith(("/usr/bin", "/usr/sbin", "/bin", "/sbin")))
    print(f"deps {kind}: {len(used)} programs and files from {len(set().union(*owned.values())) if owned else 0} packages"
          + (f"; not from any package: {', '.join(unowned)}" if unowned else ""))
    return problems


def missing_package_refused():
    """./scripts/play and ./scripts/test with libgif-dev missing (dpkg-query answers so), as
    nobody when run as root: each prints the line to run and stops before building."""
    problems = []
    with tempfile.TemporaryDirectory() as shim:
        os.chmod(shim, 0o755)
        # The commands from a copy the user nobody can read, wherever the checkout is (a root's
        # home is closed to other users): they stop before anything beside scripts/ is used.
        checkout = Path(shim) / "walkerhunt"
        shutil.copytree(SOURCE / "scripts", checkout / "scripts")
        for path in [checkout, *checkout.rglob("*")]:
            path.chmod(0o755)
        query = Path(shim) / "dpkg-query"
        query.write_text('#!/bin/sh\n# every package installed but giflib\'s headers\n'
                         'for a; do [ "$a" = libgif-dev ] && exit 1; done\n'
                         'printf "install ok installed"\n')
        query.chmod(0o755)
        user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] if os.geteuid() == 0 else []
        said = "walkerhunt needs these packages. Install them with:\n  sudo apt-get install libgif-dev\n"
        for command in (["./scripts/play", "--version"], ["./scripts/test", "--quick"]):
            run = subprocess.run(user + ["env", f"PATH={shim}:{os.environ['PATH']}", *command],
                                 cwd=checkout, capture_output=True, text=True, timeout=300)
            if (run.returncode, run.stdout, run.stderr) != (1, "", said):
                problems.append(f"{' '.join(command)} without root and with libgif-dev missing: status "
                                f"{run.returncode}, said {run.stdout + run.stderr!r}")
    print("deps: without root, the play and test commands name the apt-get line and stop")
    return problems


def missing_tool_handled():
    """wh_need and wh_can for a program that is not there, in CI and outside it."""
    problems = []
    needs = SOURCE / "tests/support/needs.bash"
    tool = "wh-no-such-program"
    cases = [  # CI, the call, its status, its line
        ("true", f"wh_need {tool} wh-package", 1,
         f"FAIL: needs {tool}, from the package wh-package (scripts/deps test installs it)"),
        ("", f"wh_need {tool} wh-package", 77,
         f"SKIP: needs {tool}, from the package wh-package (scripts/deps test installs it)"),
        ("true", f"wh_can {tool} wh-package 'the case'", 1,
         f"FAIL: the case needs {tool}, from the package wh-package (scripts/deps test installs it)"),
        ("", f"wh_can {tool} wh-package 'the case' || exit 5", 5,
         f"SKIP: the case needs {tool}, from the package wh-package (scripts/deps test installs it)"),
    ]
    for ci, call, status, line in cases:
        env = dict(os.environ, CI=ci)
        run = subprocess.run(["bash", "-c", f'source "$1"; {call}; echo went on', "bash", str(needs)],
                             env=env, capture_output=True, text=True)
        if (run.returncode, run.stdout, run.stderr) != (status, "", line + "\n"):
            problems.append(f"CI={ci} {call}: status {run.returncode}, said {run.stdout + run.stderr!r}")
    print("deps: a missing program fails its test in CI, and is a skip naming it elsewhere")
    return problems


def main():
    db = dpkg_database()
    problems = []

    needs = []
    test_files = scripts_under("tests", "bench", "scripts/test", "scripts/tidy", "scripts/fuzz",
                               "scripts/soak", "scripts/layers", "scripts/check-floats",
                               *[f"scripts/{p.name}" for p in (SOURCE / "scripts").glob("bench-*")])
    used = programs_in(test_files, needs)
    used.update({k: used.get(k, set()) | v for k, v in cache_programs(BUILD).items()})
    for path, files in build_files(BUILD, ".").items():
        used.setdefault(path, set()).update(files)
    problems += check("test", used, needs, db)

    needs = []
    used = programs_in(scripts_under("scripts/play"), needs)
    used.update(cache_programs(BUILD))
    for path, files in build_files(BUILD, "src").items():
        used.setdefault(path, set()).update(files)
    problems += check("play", used, needs, db)

    needs = []
    used = programs_in(scripts_under("scripts/play-web"), needs)
    presets = (SOURCE / "CMakePresets.json").read_text()
    for toolchain in re.findall(r'"toolchainFile":\s*"([^"]+)"', presets):
        used.setdefault(toolchain, set()).add(SOURCE / "CMakePresets.json")
    for program in ("emcc", "em++", "emcmake"):
        if shutil.which(program):
            used.setdefault(shutil.which(program), set()).add(SOURCE / "CMakePresets.json")
    if WEB_BUILD:
        used.update(cache_programs(WEB_BUILD))
        for path, files in build_files(WEB_BUILD, ".").items():
            used.setdefault(path, set()).update(files)
    problems += check("web", used, needs, db)
    problems += missing_package_refused()
    problems += missing_tool_handled()

    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
