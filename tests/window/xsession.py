"""A virtual X server with a window manager, and the game in a real window on it, for tests and
benchmarks that need a window: start, find the window, wait for what the game reports."""
import json
import os
import shutil
import subprocess
import time

NEEDED = ("Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "import")


def missing_tools():
    return [t for t in NEEDED if not shutil.which(t)]


def wait_for(what, test, timeout=60, step=0.1):
    """Polls test() until it gives something true; fails naming what after timeout seconds."""
    end = time.time() + timeout
    while time.time() < end:
        value = test()
        if value:
            return value
        time.sleep(step)
    raise SystemExit("FAIL: timed out waiting for " + what)


class XSession:
    """Xvfb on a free display (it picks the number) with openbox, for maximise and minimise."""

    def __init__(self, size="1920x1080"):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24",
                                      "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        self.wm = None
        if not number:
            self.close()
            raise SystemExit("FAIL: Xvfb did not start")
        self.env = dict(os.environ, DISPLAY=":" + number)
        self.env.pop("SDL_VIDEODRIVER", None)
        try:
            wait_for("the window manager", self.window_manager_up)
        except BaseException:
            self.close()  # a server left behind would keep the caller's output open
            raise

    def window_manager_up(self):
        # A window manager that gave up at once (its first connection to a server under load can
        # fail) is started again.
        if self.wm is None or self.wm.poll() is not None:
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        return self.run(["wmctrl", "-m"], check=False).returncode == 0

    def run(self, cmd, check=True):
        return subprocess.run(cmd, env=self.env, capture_output=True, text=True, check=check, timeout=60)

    def close(self):
        for p in (self.wm, self.xvfb):
            if p is None:
                continue
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()


class WindowGame:
    """The game in a window of the session; events are read back from its --events file."""

    def __init__(self, session, morvil, work, lang="en", flags=()):
        self.session, self.work = session, work
        self.events_path = os.path.join(work, "events.jsonl")
        self.data = os.path.join(work, "data")
        os.makedirs(self.data, exist_ok=True)
        self.err = open(os.path.join(work, "stderr.txt"), "w")
        self.process = subprocess.Popen([morvil, "--data-dir", self.data, "--lang", lang, "--events",
                                         self.events_path, *flags], env=session.env, stdout=subprocess.DEVNULL,
                                        stderr=self.err)
        self.window = wait_for("the game window", self.find_window)

    def shown_windows(self):
        # By process as well as by title: several copies of the game may have windows at once.
        found = self.session.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                                  "--name", "^Morvil$"], check=False)
        return found.stdout.split()

    def find_window(self):
        ids = self.shown_windows()
        return ids[0] if ids else None

    def events(self):
        try:
            with open(self.events_path, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.endswith("\n")]
        except FileNotFoundError:
            return []

    def scenes(self):
        return [e["name"] for e in self.events() if e["type"] == "scene"]

    def xdo(self, *args):
        return self.session.run(["xdotool", *args]).stdout

    def _geometry(self):
        out = self.xdo("getwindowgeometry", "--shell", self.window)
        return {k: int(v) for k, v in (line.split("=", 1) for line in out.split())}

    def geometry(self):
        g = self._geometry()
        return g["WIDTH"], g["HEIGHT"]

    def position(self):
        g = self._geometry()
        return g["X"], g["Y"]

    def states(self):
        """The window manager's _NET_WM_STATE names, without their prefix (MAXIMIZED_VERT, ...)."""
        out = self.session.run(["xprop", "-id", self.window, "_NET_WM_STATE"]).stdout
        return {name.strip().replace("_NET_WM_STATE_", "") for name in out.split("=", 1)[-1].split(",")} - {""}

    def maximized(self):
        return {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"} <= self.states()

    def visible(self):
        return self.window in self.shown_windows()

    def active(self):
        return self.session.run(["xdotool", "getactivewindow"], check=False).stdout.strip() == self.window

    def key(self, *names):
        self.xdo("key", "--window", self.window, *names)

    def type(self, text):
        self.xdo("type", "--window", self.window, "--delay", "60", text)

    def screenshot(self, path, root=False):
        self.session.run(["import", "-window", "root" if root else self.window, path])
        return path

    def cpu_seconds(self):
        fields = open("/proc/%d/stat" % self.process.pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def cpu_percent(self, seconds):
        a, t0 = self.cpu_seconds(), time.time()
        time.sleep(seconds)
        return 100 * (self.cpu_seconds() - a) / (time.time() - t0)

    def wait_exit(self, timeout=30):
        code = self.process.wait(timeout=timeout)
        self.err.close()
        return code

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.err.close()
