#!/usr/bin/env python3
"""Time to the first screen of quillbox in a terminal that never answers.

Starts the program on a new pseudo-terminal of 80x25 with TERM=xterm-256color
and answers none of the queries it sends (as a serial line or some remote
consoles do), then measures wall time from the start until the menu bar and
the status line have both arrived, with the CPU the program used meanwhile
beside it. Alt+X ends each run. Prints the median and the range of the runs.

    python3 bench/first_screen.py build-bench/dist/quillbox [runs]

Needs python3 (standard library only).
"""
import os
import pty
import resource
import select
import statistics
import struct
import sys
import fcntl
import termios
import time

# The menu bar's first item and the status line's last one, as they reach
# the terminal (each written in one piece).
SHOWN = (b"Datei", b"Alt+X")


def one_run(program):
    pid, master = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("STY", "TMUX")}
        env.update(TERM="xterm-256color", LC_ALL="C.UTF-8")
        os.execve(program, [program], env)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start = time.monotonic()
    output = b""
    shown_after = None
    while time.monotonic() - start < 10:
        ready, _, _ = select.select([master], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
        if all(text in output for text in SHOWN):
            shown_after = time.monotonic() - start
            break
    os.write(master, b"\x1bx")  # Alt+X
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        if select.select([master], [], [], 0.05)[0]:
            try:
                os.read(master, 65536)
            except OSError:
                pass
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(master)
    return shown_after


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip())
        return 2
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    times = []
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    for _ in range(runs):
        t = one_run(program)
        if t is None:
            print("no first screen within 10 s")
            return 1
        times.append(t * 1000)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime) * 1000 / runs
    print(f"first screen in a terminal that never answers: median {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}, {runs} runs); "
          f"CPU per whole run (start to Alt+X) {cpu:.1f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
