"""Orca, the screen reader, run against the program inside the test's own D-Bus session (see
accessibility_bus), with its debug log on: what Orca would say is read from the log's
"SPEECH OUTPUT" lines. No speech synthesizer is started, and Orca's settings live in a folder of
the test's own."""

import os
import re
import shutil
import signal
import subprocess
import tempfile

import harness

# Orca as /usr/bin/orca starts it, with two differences: it writes its log a line at a time, so
# that a test reads what was said as it is said, and it runs beside any other Orca of the same
# user (another test's, in a session of its own), which /usr/bin/orca refuses to do.
LAUNCHER = """
import builtins, functools, importlib.machinery, importlib.util, sys
path = sys.argv[1]
loader = importlib.machinery.SourceFileLoader("orca_launcher", path)
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)
launcher.open = functools.partial(builtins.open, buffering=1)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: False
sys.argv = ["orca", *sys.argv[2:]]
sys.exit(launcher.main())
"""
# An utterance, then the voice it is spoken in: "SPEECH OUTPUT: 'text' voice=name {...}".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$")
# What Orca writes to a braille display, logged whether or not one is there (braille on).
BRAILLED = re.compile(r"BRAILLE LINE:\s+'(.*)'$")
# What Orca logs as it starts listening: Orca 43 (Debian 12), Orca 48 (Debian 13).
LISTENING = ("ORCA: Starting ATSPI registry", "ORCA: Starting Atspi main event loop")
# How long Orca may take to start, and to end once asked to.
STARTS_WITHIN = 30.0
ENDS_WITHIN = 15.0


class Orca:
    """One Orca for one harness.Session; use as a context manager."""

    def __init__(self, session, braille=False):
        self.session = session
        self.braille = braille
        self.folder = tempfile.mkdtemp(prefix="velocity-orca-")
        self.log = os.path.join(self.folder, "debug.out")
        self.process = None
        self.read = 0

    def __enter__(self):
        # Orca's own words (role names) in English whatever the machine's language.
        env = dict(self.session.env, LC_ALL="C.UTF-8", LANGUAGE="",
                   # Speech Dispatcher is never reached, so none is started for the test.
                   SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.folder, "no-speech"),
                   SPEECHD_CMD="/bin/false")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LAUNCHER, shutil.which("orca"), "--debug-file", self.log,
             "--user-prefs", os.path.join(self.folder, "settings"),
             "--enable" if self.braille else "--disable", "braille"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.wait_for(lambda line: True, what="Orca to start", timeout=STARTS_WITHIN)
            # Orca reads the window it finds active only when it starts listening.
            harness.wait_until(lambda: any(self._lines_containing(line) for line in LISTENING),
                               timeout=STARTS_WITHIN, what="Orca to listen")
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=ENDS_WITHIN)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def _log_lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.read().split("\n")[:-1]
        except FileNotFoundError:
            return []

    def _lines_containing(self, text):
        return [line for line in self._log_lines() if text in line]

    def spoken(self):
        """Everything Orca has said so far, oldest first, one utterance a string."""
        if self.process.poll() is not None:
            raise harness.HarnessError(f"Orca ended with status {self.process.returncode}")
        return [match.group(1) for match in map(SPOKEN.search, self._log_lines()) if match]

    def brailled(self):
        """Every line Orca has put on the braille display so far, oldest first."""
        return [match.group(1) for match in map(BRAILLED.search, self._log_lines()) if match]

    def since(self):
        """What Orca has said since the last call (or since it started)."""
        spoken = self.spoken()
        new, self.read = spoken[self.read:], len(spoken)
        return new

    def wait_for(self, predicate, what, timeout=10.0):
        """Waits until Orca says an utterance that predicate accepts; returns everything said
        since the last call up to and including it."""
        heard = []

        def said():
            for utterance in self.since():
                heard.append(utterance)
                if predicate(utterance):
                    return True
            return False

        try:
            harness.wait_until(said, timeout=timeout, what=what)
        except harness.HarnessError as error:
            raise harness.HarnessError(f"{error}; Orca said {heard}") from None
        return heard

