"""What the browser tests share: headless Chromium from Debian's packages,
driven through Selenium and chromedriver, in a window of a fixed size."""

import os
import shutil
import sys
import tempfile
import time
import unittest

SKIPPED = 77
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
WINDOW_WIDTH, WINDOW_HEIGHT = 800, 600


def start_browser(profile_dir):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage",
                 "--user-data-dir=" + profile_dir):
        options.add_argument(flag)
    # Root cannot use Chromium's sandbox; everyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
    # The page reads the window's inner size: make it exactly 800 x 600.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": WINDOW_WIDTH, "height": WINDOW_HEIGHT, "deviceScaleFactor": 1, "mobile": False})
    return driver


def wait_for(condition, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


# True once a photo page's photo has loaded; its onLoad has then scaled it.
PHOTO_LOADED = "var i = document.images['PhotoImage']; return i && i.complete && i.naturalWidth > 0;"


class BrowserTestCase(unittest.TestCase):
    """One browser for all the tests of a class, with its profile in a
    temporary work folder that a subclass may fill first (prepare_work)."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="folvane-browser-")
        cls.prepare_work()
        cls.driver = start_browser(os.path.join(cls.work, "profile"))

    @classmethod
    def prepare_work(cls):
        pass

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def wait_for_photo(self, what):
        wait_for(lambda: self.driver.execute_script(PHOTO_LOADED), what)


def run_tests(usage, take_argument):
    """Runs the test cases of the calling script with its one argument, which
    take_argument receives; skipped where Chromium is not installed."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    if CHROMIUM is None:
        print("chromium is not installed: skipped")
        return SKIPPED
    take_argument(sys.argv[1])
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1
