"""A course folder made for one scenario: loader.ini, pages with stand-in directives, an
optional icon and a copy of the launcher under a chosen name."""
import os
import shutil


def page(title="", directive=""):
    """An HTML page; the directive is what the stand-in control should do with it."""
    comment = f"<!-- standin: {directive} -->\n" if directive else ""
    return (f"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{title}</title></head>\n"
            f"<body>\n{comment}<p>{title}</p>\n</body></html>\n")


class Course:
    def __init__(self, prefix, name):
        self.folder = os.path.join(prefix.drive_c, "e2e", "courses", name)
        self.windows_folder = "C:\\e2e\\courses\\" + name
        shutil.rmtree(self.folder, ignore_errors=True)
        os.makedirs(self.folder)

    def windows_path(self, file_name):
        return self.windows_folder + "\\" + file_name

    def write(self, file_name, text):
        with open(os.path.join(self.folder, file_name), "w", encoding="utf-8") as f:
            f.write(text)
        return self.windows_path(file_name)

    def loader_ini(self, **settings):
        lines = ["[Project]"] + [f"{key}={value}" for key, value in settings.items()]
        # The system's own ini reading expects the system's line ends.
        return self.write("loader.ini", "\r\n".join(lines) + "\r\n")

    def launcher(self, source, exe_name="launcher.exe"):
        shutil.copy2(source, os.path.join(self.folder, exe_name))
        return self.windows_path(exe_name)
