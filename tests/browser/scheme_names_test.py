#!/usr/bin/env python3
"""Photos whose names read as a URL scheme, in headless Chromium: a photo
named "javascript:document.title='x',y.jpg" (and one with a leading blank and
mixed case) in the site folder, where folvane init leaves GraphicsPath empty,
and one whose page name only becomes "javascript:..." with HTMLPrefix. The
site is built with the built-in pages and with the modern set of init
--modern. Every link and source of every page then resolves to a file of the
site, and clicking the index links and Prev/Next, and pressing the arrow
keys on the modern pages, opens the neighbour's page without running any
script: document.title is never "x".

usage: scheme_names_test.py <folvane program>
Exits 77 (skipped) when Chromium is not installed.
"""

import os
import subprocess
import sys
import urllib.parse

from chromium import BrowserTestCase, run_tests, wait_for
from exifphotos import jpeg

FOLVANE = None
SCRIPT_TITLE = "x"
# In list order: a blank sorts first, then the ordinary names, then the
# lowercase scheme.
PHOTOS = [" JaVaScRiPt:document.title='x',z.jpg", "a.jpg", "c.jpg", "javascript:document.title='x',y.jpg"]
# With HTMLPrefix "java" this photo's page is "javascript:document.title='x',w.html".
PREFIXED_PHOTOS = ["a.jpg", "script:document.title='x',w.jpg"]
# Every link and source a page holds, as the browser resolves it.
ADDRESSES = ("return Array.from(document.querySelectorAll('a[href], link[href], img[src]'))"
             ".map(e => e.href || e.src)"
             ".concat(Array.from(document.querySelectorAll('option'))"
             ".map(o => new URL(o.value, document.baseURI).href));")
PHOTO_SHOWN = "return document.images.length == 1 && document.images[0].complete && document.images[0].naturalWidth > 0;"


def folvane(site, *arguments):
    done = subprocess.run([FOLVANE, *arguments], cwd=site, capture_output=True, text=True,
                          env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    if done.returncode != 0:
        raise AssertionError("folvane %s: %s%s" % (" ".join(arguments), done.stdout, done.stderr))


def make_site(site, photos, modern=False, prefix=None):
    os.makedirs(site)
    for name in photos:
        with open(os.path.join(site, name), "wb") as f:
            f.write(jpeg(64, 48))
    folvane(site, "init")
    if modern:
        folvane(site, "init", "--modern")
    settings = ["--set", "HTMLPrefix=" + prefix] if prefix else []
    folvane(site, "build", "photos.txt", *settings)


def page_name(photo, prefix=""):
    return prefix + photo[:-3] + "html"


class SchemeNamesTest(BrowserTestCase):
    @classmethod
    def prepare_work(cls):
        cls.sites = {}
        for name, photos, modern, prefix in (("builtin", PHOTOS, False, ""), ("modern", PHOTOS, True, ""),
                                             ("prefixed", PREFIXED_PHOTOS, False, "java")):
            cls.sites[name] = os.path.join(cls.work, name)
            make_site(cls.sites[name], photos, modern, prefix)

    def run_script(self, script):
        return self.driver.execute_script(script)

    def address(self, site, name):
        return "file://" + urllib.parse.quote(os.path.join(self.sites[site], name))

    def at(self, site, name):
        """Whether the browser shows that file of the site."""
        return urllib.parse.unquote(self.driver.current_url) == "file://" + os.path.join(self.sites[site], name)

    def open(self, site, name):
        self.driver.get(self.address(site, name))
        self.assert_no_script_ran()

    def assert_no_script_ran(self):
        self.assertNotEqual(self.run_script("return document.title;"), SCRIPT_TITLE,
                            "a script ran on " + self.driver.current_url)

    def assert_every_address_is_a_file(self, where):
        for address in self.run_script(ADDRESSES):
            self.assertTrue(address.startswith("file://"), "%s links %s" % (where, address))

    def follow(self, act, site, target):
        """Does act, then expects the browser on target's page, with the
        script of no link run on the way."""
        before = self.driver.current_url
        act()
        wait_for(lambda: self.driver.current_url != before or
                 self.run_script("return document.title;") == SCRIPT_TITLE, "a navigation from " + before)
        self.assert_no_script_ran()
        wait_for(lambda: self.at(site, target), target + ", not " + self.driver.current_url)
        # The page itself, with its photo: its title is the site's (init names
        # it after the folder), and the photo's source is the photo's file.
        wait_for(lambda: self.run_script(PHOTO_SHOWN), "the photo of " + target)
        self.assertTrue(self.run_script("return document.title;").startswith(site), self.driver.current_url)

    def click(self, text):
        from selenium.webdriver.common.by import By
        link = self.driver.find_element(By.PARTIAL_LINK_TEXT, text)
        return lambda: link.click()

    def press(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        return lambda: ActionChains(self.driver).send_keys(key).perform()

    def check_index_and_slideshow(self, site, photos, prefix=""):
        for page in ("index.html", "slideshow.html"):
            self.open(site, page)
            self.assert_every_address_is_a_file(site + "/" + page)
        from selenium.webdriver.common.by import By
        for number, photo in enumerate(photos):
            self.open(site, "index.html")
            links = self.driver.find_elements(By.CSS_SELECTOR, ".float a")
            self.assertEqual(len(links), len(photos))
            self.follow(links[number].click, site, page_name(photo, prefix))
            self.assert_every_address_is_a_file(site + "/" + page_name(photo, prefix))

    def check_prev_and_next(self, site, photos, previous, following, prefix=""):
        pages = [page_name(photo, prefix) for photo in photos]
        for number in range(1, len(pages)):
            self.open(site, pages[number])
            self.follow(previous(), site, pages[number - 1])
        for number in range(len(pages) - 1):
            self.open(site, pages[number])
            self.follow(following(), site, pages[number + 1])

    def test_the_built_in_pages_link_their_files(self):
        self.check_index_and_slideshow("builtin", PHOTOS)
        self.check_prev_and_next("builtin", PHOTOS, lambda: self.click("Prev"), lambda: self.click("Next"))

    def test_a_prefix_that_makes_a_scheme_of_a_page_name(self):
        self.check_index_and_slideshow("prefixed", PREFIXED_PHOTOS, "java")
        self.check_prev_and_next("prefixed", PREFIXED_PHOTOS, lambda: self.click("Prev"),
                                 lambda: self.click("Next"), "java")

    def test_the_modern_pages_link_their_files_and_keys_follow_them(self):
        from selenium.webdriver.common.keys import Keys
        self.check_index_and_slideshow("modern", PHOTOS)
        self.check_prev_and_next("modern", PHOTOS, lambda: self.click("Previous"), lambda: self.click("Next"))
        self.check_prev_and_next("modern", PHOTOS, lambda: self.press(Keys.ARROW_LEFT),
                                 lambda: self.press(Keys.ARROW_RIGHT))
        # The photo fetched ahead is the next photo's file.
        self.open("modern", page_name(PHOTOS[2]))
        prefetched = self.run_script("return document.querySelector('link[rel=prefetch]').href;")
        self.assertEqual(urllib.parse.unquote(prefetched), "file://" + os.path.join(self.sites["modern"], PHOTOS[3]))


def take_folvane(path):
    global FOLVANE
    FOLVANE = os.path.abspath(path)


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_folvane))
