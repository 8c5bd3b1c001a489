#!/usr/bin/env python3
"""Opens the demo site, as the demo test leaves it with the generated code
pasted in, in headless Chromium and follows it as a visitor does: the index
shows every thumbnail, a thumbnail leads to its photo page, which imports the
gallery's style sheet and shows its photo scaled to the window, Next and Prev
lead to the neighbouring pages and Back To Index back; the slideshow shows the
selected photo and its Prev, Next and Play buttons work.

usage: demo_site_test.py <site folder>
Exits 77 (skipped) when Chromium is not installed.
"""

import os
import sys

from chromium import WINDOW_HEIGHT, WINDOW_WIDTH, BrowserTestCase, run_tests, wait_for

SITE = None
PHOTOS = 6
# The colour of links that the gallery's style sheet sets (#1d4e89).
STYLED_LINK = "rgb(29, 78, 137)"


class DemoSiteTest(BrowserTestCase):
    def run_script(self, script):
        return self.driver.execute_script(script)

    def open_site_page(self, name):
        self.driver.get("file://" + os.path.join(SITE, name))

    def loaded_images(self):
        return self.run_script(
            "return Array.from(document.images).filter(i => i.complete && i.naturalWidth > 0).length;")

    def click_link(self, text):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.LINK_TEXT, text).click()

    def open_photo_page_by_link(self, click):
        click()
        self.wait_for_photo("the photo page's photo")
        return os.path.basename(self.driver.current_url)

    def test_index_leads_through_the_photo_pages_and_back(self):
        self.open_site_page("index.html")
        wait_for(lambda: self.loaded_images() == PHOTOS, "every thumbnail of the index")
        links = self.run_script("return Array.from(document.querySelectorAll('.float a')).map(a => a.href);")
        self.assertEqual(len(links), PHOTOS)

        from selenium.webdriver.common.by import By
        first = self.open_photo_page_by_link(
            lambda: self.driver.find_element(By.CSS_SELECTOR, ".float a").click())
        self.assertEqual(first, os.path.basename(links[0]))
        self.assertEqual(self.run_script("return getComputedStyle(document.links[0]).color;"), STYLED_LINK)
        photo = self.run_script("var i = document.images['PhotoImage']; return [i.width, i.height];")
        self.assertLessEqual(photo[0], WINDOW_WIDTH - 25)
        self.assertLessEqual(photo[1], WINDOW_HEIGHT - 85)

        second = self.open_photo_page_by_link(lambda: self.click_link("Next>"))
        self.assertEqual(second, os.path.basename(links[1]))
        back = self.open_photo_page_by_link(lambda: self.click_link("<Prev"))
        self.assertEqual(back, first)
        self.click_link("Back To Index")
        wait_for(lambda: self.driver.current_url.endswith("/index.html"), "the index page")

    def test_slideshow_buttons_move_through_the_photos(self):
        from selenium.webdriver.common.by import By
        self.open_site_page("slideshow.html")
        options = self.run_script("return Array.from(document.getElementById('list').options).map(o => o.value);")
        self.assertEqual(len(options), PHOTOS)

        def shown():
            wait_for(lambda: self.run_script(
                "var p = document.getElementById('photo'); return !p.hidden && p.complete && p.naturalWidth > 0;"),
                "the slideshow's photo")
            return self.run_script("return [document.getElementById('list').selectedIndex,"
                                   " document.getElementById('photo').getAttribute('src')];")

        self.assertEqual(shown(), [0, options[0]])
        self.driver.find_element(By.ID, "next").click()
        self.assertEqual(shown(), [1, options[1]])
        self.driver.find_element(By.ID, "prev").click()
        self.driver.find_element(By.ID, "prev").click()
        self.assertEqual(shown(), [PHOTOS - 1, options[-1]])
        play = self.driver.find_element(By.ID, "play")
        play.click()
        self.assertEqual(play.get_attribute("value"), "Pause")
        play.click()
        self.assertEqual(play.get_attribute("value"), "Play")


def take_site(path):
    global SITE
    SITE = os.path.abspath(path)


if __name__ == "__main__":
    sys.exit(run_tests(__doc__, take_site))
