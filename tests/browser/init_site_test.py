#!/usr/bin/env python3
"""From a folder of photos to a site with the commands alone, as a new user
does: folvane init chooses the settings and writes the starter pages, then
list, thumbnails, pages --into and slideshow --into fill them. The site is
then opened in headless Chromium: the index shows every thumbnail at a size
of its own, each photo page is reached from the index and shows its photo,
and the slideshow shows the photo chosen in its list.

usage: init_site_test.py <folvane program>
Exits 77 (skipped) when Chromium is not installed.
"""

import os
import subprocess
import sys

from chromium import BrowserTestCase, run_tests, wait_for
from exifphotos import jpeg

FOLVANE = None
# Camera-named photos in a folder of their own, landscape and portrait.
PHOTOS = [("IMG_0001_Lake_at_dawn.jpg", 640, 428), ("IMG_0002_Volcano.jpg", 428, 640),
          ("IMG_0003_Market_day.jpg", 800, 600), ("IMG_0004_Boats.jpg", 600, 800)]


class InitSiteTest(BrowserTestCase):
    @classmethod
    def prepare_work(cls):
        cls.site = os.path.join(cls.work, "site")
        os.makedirs(os.path.join(cls.site, "Guatemala_2005"))
        for name, width, height in PHOTOS:
            with open(os.path.join(cls.site, "Guatemala_2005", name), "wb") as f:
                f.write(jpeg(width, height))
        cls.outputs = []
        for command in (["init"], ["list", "-o", "photos.txt"], ["thumbnails", "photos.txt"],
                        ["pages", "photos.txt", "--into", "index.html", "--strict"],
                        ["slideshow", "photos.txt", "--into", "slideshow.html"]):
            done = subprocess.run([FOLVANE, *command, "--quiet"] if command != ["init"] else [FOLVANE, *command],
                                  cwd=cls.site, capture_output=True, text=True,
                                  env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
            cls.outputs.append((command, done.returncode, done.stderr))

    def run_script(self, script):
        return self.driver.execute_script(script)

    def open_site_page(self, name):
        self.driver.get("file://" + os.path.join(self.site, name))

    def test_the_commands_succeed(self):
        for command, status, errors in self.outputs:
            self.assertEqual(status, 0, "%s: %s" % (" ".join(command), errors))

    def test_the_index_shows_every_thumbnail_and_leads_to_each_photo_page(self):
        self.open_site_page("index.html")
        shown = "return Array.from(document.images).filter(i => i.complete && i.naturalWidth > 0).length;"
        wait_for(lambda: self.run_script(shown) == len(PHOTOS), "every thumbnail of the index")
        thumbnails = self.run_script(
            "return Array.from(document.images).map(i => [i.getAttribute('width'), i.getAttribute('height'),"
            " i.naturalWidth, i.naturalHeight]);")
        for width, height, natural_width, natural_height in thumbnails:
            # The index code gives each thumbnail the size it really has.
            self.assertGreater(int(width), 0)
            self.assertEqual([int(width), int(height)], [natural_width, natural_height])
        links = self.run_script("return Array.from(document.querySelectorAll('a img')).map(i => i.parentNode.href);")
        self.assertEqual(len(links), len(PHOTOS))
        for (name, width, height), link in zip(PHOTOS, links):
            self.driver.get(link)
            self.wait_for_photo("the photo of " + name)
            natural = self.run_script("var i = document.images['PhotoImage']; return [i.naturalWidth, i.naturalHeight];")
            self.assertEqual(natural, [width, height], name)
            back = self.run_script("return Array.from(document.links).map(a => a.href)"
                                   ".filter(h => h.endsWith('/index.html'));")
            self.assertTrue(back, "no link back to the index from " + name)
            self.assertEqual(back[0], "file://" + os.path.join(self.site, "index.html"))

    def test_the_slideshow_shows_the_photo_chosen(self):
        self.open_site_page("slideshow.html")
        options = self.run_script("return Array.from(document.querySelectorAll('select option')).map(o => o.value);")
        self.assertEqual(len(options), len(PHOTOS))
        shown = "return Array.from(document.images).filter(i => i.complete && i.naturalWidth > 0).length;"
        wait_for(lambda: self.run_script(shown) >= 1, "the slideshow's photo")
        self.run_script("var s = document.querySelector('select'); s.selectedIndex = 2;"
                        " s.dispatchEvent(new Event('change'));")
        wait_for(lambda: self.run_script(
            "return Array.from(document.images).some(i => i.complete && i.naturalWidth == 800"
            " && i.src.endsWith('IMG_0003_Market_day.jpg'));"), "the third photo in the slideshow")


def take_folvane(path):
    global FOLVANE
    FOLVANE = os.path.abspath(path)


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_folvane))
