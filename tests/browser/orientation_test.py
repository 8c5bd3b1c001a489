#!/usr/bin/env python3
"""Runs the program on a folder of JPEG photos whose EXIF Orientation is
written in many ways (as cameras write it, as SHORT, LONG, SLONG and SSHORT,
with a count of 2, in other directories and other segments) and checks, in
headless Chromium, that for every photo the page's size (trueWidth and
trueHeight in its script) and the thumbnail's shape agree with the size the
browser shows the photo at (naturalWidth and naturalHeight).

usage: orientation_test.py <folvane executable>
Exits 77 (skipped) when Chromium is not installed.
"""

import os
import re
import subprocess
import sys

from chromium import BrowserTestCase, run_tests, wait_for
from exifphotos import (ASCII, EXIF_POINTER, GPS_POINTER, LONG, ORIENTATION, SHORT, SLONG, SSHORT, Ifd, camera_exif,
                        exif, jfif, jpeg, orientation_only, segment, xmp)

FOLVANE = None
WIDTH, HEIGHT = 640, 428
THUMBNAIL_SIDE = 150

CONFIGURATION = [
    "FVN2.2", "FileType=*.jpg", "GraphicsPath=graphics/", "ThumbnailPath=graphics/thumbnails/", "HTMLPrefix=",
    "IndentValue=2", "CaptionLines=1", "PrefixLength=0", "IndexLink=../index.html", "PhotoPageTitle=Orientation",
    "GraphicsPathInput=graphics/", "ThumbnailsPathInput=graphics/thumbnails/", "ThumbnailSuffix=_t",
    "CheckIntermediate=False", "IntermediateSuffix=_reduced",
]


def make(name_entries, big_endian=False):
    return exif(Ifd(name_entries), big_endian)


def photos():
    """(file name, bytes, whether Chromium shows it turned by a quarter)."""
    make_tag = (0x010F, ASCII, b"Cam\x00")
    cases = [
        # As cameras write them: IFD0 in tag order, Exif and GPS directories,
        # IFD1 and its JPEG thumbnail inside the block.
        ("camera_ii_short6", camera_exif((ORIENTATION, SHORT, [6]), False, "Canon", "Canon EOS 80D"), True),
        ("camera_mm_short8", camera_exif((ORIENTATION, SHORT, [8]), True, "NIKON CORPORATION", "NIKON D750"), True),
        ("camera_ii_short1", camera_exif((ORIENTATION, SHORT, [1]), False, "Apple", "iPhone 12"), False),
        ("camera_mm_short3", camera_exif((ORIENTATION, SHORT, [3]), True, "OLYMPUS", "E-M10"), False),
        ("camera_ii_long6", camera_exif((ORIENTATION, LONG, [6]), False, "Generic", "Long Writer"), False),
        ("camera_mm_slong6", camera_exif((ORIENTATION, SLONG, [6]), True, "Generic", "Slong Writer"), False),
        ("camera_without_orientation", camera_exif(None, False, "SONY", "ILCE-7M3"), False),
        ("jfif_without_exif", jfif(), False),
        # Orientation alone in IFD0, as each type and count.
        ("ii_short5", orientation_only(5), True),
        ("mm_short7", orientation_only(7, big_endian=True), True),
        ("ii_short0", orientation_only(0), False),
        ("mm_short9", orientation_only(9, big_endian=True), False),
        ("ii_long6", orientation_only(6, LONG), False),
        ("mm_long8", orientation_only(8, LONG, True), False),
        ("ii_slong6", orientation_only(6, SLONG), False),
        ("mm_slong5", orientation_only(5, SLONG, True), False),
        ("ii_sshort6", orientation_only(6, SSHORT), False),
        ("mm_sshort8", orientation_only(8, SSHORT, True), False),
        ("ii_short_count2", orientation_only([6, 6]), False),
        ("mm_short_count2", orientation_only([8, 8], big_endian=True), False),
        # Other directories and segments.
        ("ifd1_only", exif(Ifd([make_tag], Ifd([(ORIENTATION, SHORT, [6])]))), False),
        ("exif_directory", make([make_tag, (EXIF_POINTER, LONG, Ifd([(ORIENTATION, SHORT, [6])]))], True), True),
        ("gps_directory", make([make_tag, (GPS_POINTER, LONG, Ifd([(ORIENTATION, SHORT, [6])]))]), False),
        ("long_then_short", make([(ORIENTATION, LONG, [1]), (ORIENTATION, SHORT, [6])]), True),
        ("xmp_then_exif", xmp() + orientation_only(6), True),
        ("second_app1_not_read", orientation_only(1) + orientation_only(6), False),
        ("first_app1_without_tag", make([make_tag]) + orientation_only(6), False),
        ("exif_in_app2", segment(0xE2, orientation_only(6)[4:]), False),
    ]
    made = [(name + ".jpg", jpeg(WIDTH, HEIGHT, segments), turned) for name, segments, turned in cases]
    made.append(("exif_after_frame.jpg", jpeg(WIDTH, HEIGHT, after_frame=orientation_only(6, big_endian=True)), True))
    made.append(("portrait_short6.jpg", jpeg(HEIGHT, WIDTH, orientation_only(6)), True))
    return made


class OrientationTest(BrowserTestCase):
    @classmethod
    def prepare_work(cls):
        cls.site = os.path.join(cls.work, "site")
        os.makedirs(os.path.join(cls.site, "graphics", "thumbnails"))
        cls.photos = photos()
        for name, data, _ in cls.photos:
            with open(os.path.join(cls.site, "graphics", name), "wb") as f:
                f.write(data)
        with open(os.path.join(cls.site, "FVNDefault.ini"), "wb") as f:
            f.write("".join(line + "\r\n" for line in CONFIGURATION).encode("cp1252"))
        for command in (["list", "-o", "photos.txt"], ["thumbnails", "photos.txt", "--size", str(THUMBNAIL_SIDE)],
                        ["pages", "photos.txt", "-o", "index.txt", "--strict"]):
            subprocess.run([FOLVANE, *command, "--quiet"], cwd=cls.site, check=True, stdout=subprocess.DEVNULL,
                           env={k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")})

    def page_size(self, name):
        """trueWidth and trueHeight as the photo page's script sets them."""
        with open(os.path.join(self.site, "graphics", name[:-4] + ".html"), encoding="utf-8") as f:
            page = f.read()
        sizes = [re.findall(r"^%s = (\d+);" % variable, page, re.MULTILINE) for variable in ("trueWidth", "trueHeight")]
        self.assertEqual([len(found) for found in sizes], [1, 1], name)
        return [int(sizes[0][0]), int(sizes[1][0])]

    def shown_sizes(self, paths):
        """naturalWidth and naturalHeight of each picture, by one page that shows them all."""
        gallery = os.path.join(self.site, "shown.html")
        with open(gallery, "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html><body>" + "".join('<img src="%s">' % path for path in paths))
        self.driver.get("file://" + gallery)
        wait_for(lambda: self.driver.execute_script(
            "return Array.from(document.images).every(i => i.complete);"), "every picture")
        return self.driver.execute_script("return Array.from(document.images).map(i => [i.naturalWidth, i.naturalHeight]);")

    def test_page_size_and_thumbnail_agree_with_the_browser(self):
        names = [name for name, _, _ in self.photos]
        shown = self.shown_sizes(["graphics/" + name for name in names])
        thumbnails = self.shown_sizes(["graphics/thumbnails/" + name[:-4] + "_t.jpg" for name in names])
        for (name, _, turned), photo, thumbnail in zip(self.photos, shown, thumbnails):
            with self.subTest(photo=name):
                self.assertEqual(self.page_size(name), photo)
                self.assertEqual(max(thumbnail), THUMBNAIL_SIDE)
                self.assertEqual(thumbnail[0] > thumbnail[1], photo[0] > photo[1])
                self.assertAlmostEqual(thumbnail[0] / thumbnail[1], photo[0] / photo[1], delta=0.02)
                # What this Chromium does with the photo, as measured.
                stored = [WIDTH, HEIGHT] if name != "portrait_short6.jpg" else [HEIGHT, WIDTH]
                self.assertEqual(photo, stored[::-1] if turned else stored)

    def test_photo_page_shows_its_photo_at_its_size(self):
        # The page itself, for a photo that the browser turns and one that it shows as stored.
        for name in ("camera_ii_short6.jpg", "camera_mm_slong6.jpg"):
            with self.subTest(photo=name):
                self.driver.get("file://" + os.path.join(self.site, "graphics", name[:-4] + ".html"))
                self.wait_for_photo(name)
                self.assertEqual(self.driver.execute_script(
                    "var i = document.images['PhotoImage']; return [[trueWidth, trueHeight],"
                    " [i.naturalWidth, i.naturalHeight]];"), [self.page_size(name)] * 2)


def take_folvane(path):
    global FOLVANE
    FOLVANE = path


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_folvane))
