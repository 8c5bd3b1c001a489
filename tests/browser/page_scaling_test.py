#!/usr/bin/env python3
"""Opens photo pages written by the program's page generator in headless
Chromium and checks what their script does with the photo: a photo larger than
the window is scaled to fit it with its aspect kept, "Full Size" shows it at its
true size and "Scale to Window" scales it back, and a photo smaller than the
window is never enlarged.

usage: page_scaling_test.py <pagemaker executable>
Exits 77 (skipped) when Chromium is not installed.
"""

import os
import subprocess
import sys

from chromium import WINDOW_HEIGHT, WINDOW_WIDTH, BrowserTestCase, run_tests, wait_for

# The page keeps 25 pixels of the width and 85 of the height for itself.
AVAILABLE_WIDTH, AVAILABLE_HEIGHT = WINDOW_WIDTH - 25, WINDOW_HEIGHT - 85

PAGEMAKER = None


class PageScalingTest(BrowserTestCase):
    @classmethod
    def prepare_work(cls):
        for name, width, height in (("big", 1600, 1200), ("small", 400, 300)):
            subprocess.run([PAGEMAKER, cls.work, name, str(width), str(height)], check=True)

    def open_page(self, name):
        self.driver.get("file://" + os.path.join(self.work, name + ".html"))
        self.wait_for_photo("the photo of " + name)
        self.assertEqual(self.driver.execute_script("return [window.innerWidth, window.innerHeight];"),
                         [WINDOW_WIDTH, WINDOW_HEIGHT])

    def photo(self):
        return self.driver.execute_script(
            "var i = document.images['PhotoImage'];"
            "return {width: i.width, height: i.height, natural: [i.naturalWidth, i.naturalHeight]};")

    def button(self):
        from selenium.webdriver.common.by import By
        return self.driver.find_element(By.NAME, "buttonToggle")

    def assert_scaled_to_window(self, photo):
        self.assertLessEqual(photo["width"], AVAILABLE_WIDTH)
        self.assertLessEqual(photo["height"], AVAILABLE_HEIGHT)
        # It fills the room that decides (here the height) and keeps 4:3.
        self.assertGreaterEqual(photo["height"], AVAILABLE_HEIGHT - 1)
        self.assertAlmostEqual(photo["width"] / photo["height"], 1600 / 1200, delta=0.01)

    def test_large_photo_scales_to_full_size_and_back(self):
        self.open_page("big")
        photo = wait_for(lambda: (lambda p: p if p["width"] < 1600 else None)(self.photo()),
                         "the photo to be scaled")
        self.assertEqual(photo["natural"], [1600, 1200])
        self.assert_scaled_to_window(photo)
        self.assertEqual(self.button().get_attribute("value"), "Full Size")

        self.button().click()
        photo = self.photo()
        self.assertEqual((photo["width"], photo["height"]), (1600, 1200))
        self.assertEqual(self.button().get_attribute("value"), "Scale to Window")

        self.button().click()
        self.assert_scaled_to_window(self.photo())
        self.assertEqual(self.button().get_attribute("value"), "Full Size")

    def test_small_photo_is_never_enlarged(self):
        self.open_page("small")
        # Give the resize script every chance to act, in this window and a larger one.
        self.driver.execute_script("ResizeImage();")
        photo = self.photo()
        self.assertEqual(photo["natural"], [400, 300])
        self.assertEqual((photo["width"], photo["height"]), (400, 300))
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 1400, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
        try:
            wait_for(lambda: self.driver.execute_script("return window.innerWidth;") == 1400,
                     "the larger window")
            self.driver.execute_script("window.dispatchEvent(new Event('resize'));")
            photo = self.photo()
            self.assertEqual((photo["width"], photo["height"]), (400, 300))
        finally:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": WINDOW_WIDTH, "height": WINDOW_HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        # At its true size, unscrolled, the photo needs no toggle: the page hides it.
        wait_for(lambda: self.driver.execute_script(
            "return document.getElementById('watermark').style.visibility;") == "hidden",
            "the toggle button to hide")

def take_pagemaker(path):
    global PAGEMAKER
    PAGEMAKER = path


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_pagemaker))
