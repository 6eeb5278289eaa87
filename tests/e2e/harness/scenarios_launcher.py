"""The real launcher.exe in a course folder, observed from outside: the registry, the X
window, the exit code and the stand-in control's log."""
import os
import re
import time

import wine_prefix
import x_display
from course import Course, page
from scenario import scenario

EMULATION_VALUE = 0x270F
WINDOW_WAIT_SECONDS = 20
EXIT_WAIT_SECONDS = 20
DEFAULT_CLIENT = (980, 640)
CENTRE_TOLERANCE = 40  # the window manager's frame differs from the system's own
FORM = {"State": 0, "ClientWidth": DEFAULT_CLIENT[0], "ClientHeight": DEFAULT_CLIENT[1], "WindowStyle": 2}


def need_launcher(ctx):
    exe = ctx.config["launcher"]
    ctx.expect(os.path.isfile(exe), "launcher.exe built", f"no file {exe}")
    return exe


def make_course(ctx, prefix, title="", directive="", exe_name="launcher.exe", form=FORM):
    """A course whose start page is player.html; form: loader.ini's settings besides the page."""
    course = Course(prefix, ctx.name.replace(".", "-"))
    course.loader_ini(Page="player.html", **form)
    course.write("player.html", page(title, directive))
    exe = course.launcher(need_launcher(ctx), exe_name)
    return course, exe


def clear_value(prefix, name):
    prefix.delete_value(wine_prefix.EMULATION_KEY, name)


def start(ctx, prefix, exe):
    process = prefix.start([exe])
    ctx.processes.append((prefix, process))
    window = wine_prefix.wait_until(lambda: main_window(process.pid), WINDOW_WAIT_SECONDS)
    if not window:
        code = process.poll()
        ctx.expect(False, f"a visible window of the launcher within {WINDOW_WAIT_SECONDS} s",
                   f"none (process {'running' if code is None else 'ended with ' + str(code)})")
    return process, window


def main_window(pid):
    """The process's largest visible window: the application's own window, which carries
    the task bar button, is mapped too, at 1x1."""
    infos = [info for info in map(x_display.window_info, x_display.windows_of_pid(pid)) if info and info.viewable]
    infos = [info for info in infos if info.width > 1 and info.height > 1]
    return max(infos, key=lambda info: info.width * info.height).window if infos else None


def close_by_user(ctx, prefix, process, window, label="launcher"):
    """WM_DELETE_WINDOW from X, as the close box does; returns (exit code or None, seconds)."""
    started = time.monotonic()
    ctx.expect(x_display.send_delete(ctx.config["x_delete_window"], window), "x_delete_window succeeds", "it failed")
    code = ctx.await_exit(prefix, process, label, EXIT_WAIT_SECONDS, window)
    return code, time.monotonic() - started


def expect_value(ctx, prefix, name, expected, when):
    seen = prefix.query_dword(wine_prefix.EMULATION_KEY, name)
    ctx.expect(seen == expected, f"{when}: {name} = {expected if expected is None else hex(expected)}",
               f"{seen if not isinstance(seen, int) else hex(seen)}")


def expect_window(ctx, window):
    info = x_display.window_info(window)
    screen_w, screen_h = x_display.screen_size()
    ctx.expect(info is not None and info.viewable, "the launcher's window mapped and viewable", repr(info))
    ctx.expect((info.width, info.height) == DEFAULT_CLIENT, f"client area {DEFAULT_CLIENT}",
               f"{info.width}x{info.height}")
    centre_x, centre_y = info.x + info.width / 2, info.y + info.height / 2
    ctx.expect(abs(centre_x - screen_w / 2) <= CENTRE_TOLERANCE and abs(centre_y - screen_h / 2) <= CENTRE_TOLERANCE,
               f"centred on the {screen_w}x{screen_h} screen (within {CENTRE_TOLERANCE} px)", repr(info))
    ctx.expect(info.name in ("", None), "an empty title", repr(info.name))
    return info


def expect_control_hosted(ctx, client=DEFAULT_CLIENT):
    log = ctx.log_lines()
    ctx.expect_lines(log, [r"DllGetClassObject", r"Created .*apartment=sta", r"SetClientSite site=object",
                           r"InPlaceActivate parent=\S+ window=\S+ rect=", r"Advise .*cookie=\d+",
                           r"Navigate via=\S+ url=.*player\.html"], "stand-in log")
    # The last placement the launcher gave the control fills the client area.
    rects = [m.group(1) for m in (re.search(r"(?:InPlaceActivate .*?|SetObjectRects )rect=(\S+)", line)
                                  for line in log) if m]
    fill = f"0,0,{client[0]},{client[1]}({client[0]}x{client[1]})"
    ctx.expect(rects and rects[-1] == fill, f"the control placed at {fill}", f"placements {rects}")
    # From the start it covers the client area its parent has then (the form's stored size).
    activation = re.search(r"InPlaceActivate .*rect=(\S+) parentClient=(\S+)",
                           next(line for line in log if "InPlaceActivate parent=" in line))
    ctx.expect(activation and activation.group(1) == activation.group(2),
               "activated in place covering its parent's whole client area", activation and activation.group(0))


def expect_control_torn_down(ctx, log):
    """After the blank page: the events unhooked from the connection they were hooked to,
    the control deactivated, closed and let go of its site, and released last."""
    cookie = ctx.expect_lines(log, [r"Advise .*cookie=(\d+)"], "stand-in log")[0].group(1)
    ctx.expect_lines(log, [r"Navigate via=\S+ url=about:blank", rf"Unadvise cookie={cookie}$",
                           r"InPlaceDeactivate active=yes", r"Close saveOption=", r"SetClientSite site=null",
                           r"Destroyed$"], "stand-in log (the control's teardown)")
    ctx.expect(log[-1].endswith("Destroyed"), "the control destroyed last", log[-1])


@scenario("launcher.run_and_user_close")
def run_and_user_close(ctx):
    prefix = ctx.prefixes["standin"]
    course, exe = make_course(ctx, prefix)
    clear_value(prefix, "launcher.exe")
    expect_value(ctx, prefix, "launcher.exe", None, "before the start")
    process, window = start(ctx, prefix, exe)
    expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, "while it runs")
    expect_window(ctx, window)
    expect_control_hosted(ctx)
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.expect(code == 0, f"exit code 0 within {EXIT_WAIT_SECONDS} s of WM_DELETE_WINDOW",
               f"exit code {code} after {seconds:.1f} s")
    expect_value(ctx, prefix, "launcher.exe", None, "after the end")
    ctx.expect(prefix.key_exists(wine_prefix.EMULATION_KEY), "the key left in place", "the key is gone")
    log = ctx.log_lines()
    ctx.expect_lines(log, [r"Navigate via=\S+ url=about:blank"], "stand-in log (the close sequence)")
    expect_control_torn_down(ctx, log)


@scenario("launcher.copy_name_and_prior_value")
def copy_name_and_prior_value(ctx):
    prefix = ctx.prefixes["standin"]
    name, other, other_data = "my.course.exe", "other.exe", 8000
    course, exe = make_course(ctx, prefix, exe_name=name)
    clear_value(prefix, name)
    clear_value(prefix, "launcher.exe")
    ctx.expect(prefix.add_dword(wine_prefix.EMULATION_KEY, other, other_data), "the prior value written", "failed")
    process, window = start(ctx, prefix, exe)
    expect_value(ctx, prefix, name, EMULATION_VALUE, "while it runs")
    expect_value(ctx, prefix, other, other_data, "while it runs")
    expect_value(ctx, prefix, "launcher.exe", None, "while it runs")
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.expect(code == 0, "exit code 0", f"exit code {code} after {seconds:.1f} s")
    expect_value(ctx, prefix, name, None, "after the end")
    expect_value(ctx, prefix, other, other_data, "after the end (unchanged)")
    prefix.delete_value(wine_prefix.EMULATION_KEY, other)


@scenario("launcher.prior_value_of_the_same_name")
def prior_value_of_the_same_name(ctx):
    """A setting of the user's own under the launcher's name is replaced for the run and
    put back unchanged at the end."""
    prefix = ctx.prefixes["standin"]
    prior = 11001
    course, exe = make_course(ctx, prefix)
    ctx.expect(prefix.add_dword(wine_prefix.EMULATION_KEY, "launcher.exe", prior), "the prior value written", "failed")
    process, window = start(ctx, prefix, exe)
    expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, "while it runs")
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.expect(code == 0, "exit code 0", f"exit code {code} after {seconds:.1f} s")
    expect_value(ctx, prefix, "launcher.exe", prior, "after the end (put back)")
    prefix.delete_value(wine_prefix.EMULATION_KEY, "launcher.exe")


@scenario("launcher.overlapping_runs_keep_prior_value")
def overlapping_runs_keep_prior_value(ctx):
    """The course started twice over a setting of the user's own: the second run finds
    the first run's 9999 and saves nothing; whichever ends first, the user's value is
    there after both."""
    prefix = ctx.prefixes["standin"]
    prior = 11001
    course, exe = make_course(ctx, prefix)
    for ending in (("first", "second"), ("second", "first")):
        order = f"the {ending[0]} started ends first"
        ctx.expect(prefix.add_dword(wine_prefix.EMULATION_KEY, "launcher.exe", prior), "the prior value written",
                   "failed")
        runs = {"first": start(ctx, prefix, exe)}
        expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, f"while the first runs ({order})")
        runs["second"] = start(ctx, prefix, exe)
        expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, f"while both run ({order})")
        for which in ending:
            label = f"the {which} started ({order})"
            code, seconds = close_by_user(ctx, prefix, *runs[which], label=label)
            ctx.expect(code == 0, f"exit code 0 of {label}", f"exit code {code} after {seconds:.1f} s")
            ctx.note(f"{label} ended: launcher.exe = {prefix.query_dword(wine_prefix.EMULATION_KEY, 'launcher.exe')}")
        expect_value(ctx, prefix, "launcher.exe", prior, f"after both ends ({order})")
        prefix.wait_idle()
    prefix.delete_value(wine_prefix.EMULATION_KEY, "launcher.exe")


@scenario("launcher.value_removed_mid_run")
def value_removed_mid_run(ctx):
    prefix = ctx.prefixes["standin"]
    course, exe = make_course(ctx, prefix)
    clear_value(prefix, "launcher.exe")
    process, window = start(ctx, prefix, exe)
    expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, "while it runs")
    ctx.expect(prefix.delete_value(wine_prefix.EMULATION_KEY, "launcher.exe"), "the value removed mid-run", "failed")
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.expect(code == 0, "exit code 0 although the value was gone", f"exit code {code} after {seconds:.1f} s")
    expect_value(ctx, prefix, "launcher.exe", None, "after the end")
    ctx.expect(prefix.key_exists(wine_prefix.EMULATION_KEY), "the key left in place", "the key is gone")


@scenario("launcher.smoke_wine_control")
def smoke_wine_control(ctx):
    prefix = ctx.prefixes["wine"]
    course, exe = make_course(ctx, prefix, "Smoke")
    clear_value(prefix, "launcher.exe")
    process, window = start(ctx, prefix, exe)
    info = x_display.window_info(window)
    ctx.expect(info is not None and info.viewable, "the launcher's window mapped with Wine's own control", repr(info))
    ctx.note(f"with Wine's control: {info!r}")
    expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, "while it runs")
    ctx.expect(not ctx.log_lines(), "Wine's own control, not the stand-in", "the stand-in log has lines")
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.note(f"with Wine's control: the close request ended the process after {seconds:.1f} s, exit code {code}")
    ctx.expect(code == 0, f"exit code 0 within {EXIT_WAIT_SECONDS} s of the close request (the close sequence "
                          "waits for a completed navigation, which Wine's control may never report)",
               f"exit code {code} after {seconds:.1f} s")
    expect_value(ctx, prefix, "launcher.exe", None, "after the end")


# --- the page's title, the page's own close, the keyboard, log-off ---------------------

PAGE_CLOSE_WAIT_SECONDS = 10
TITLE_WAIT_SECONDS = 5
WM_KEYDOWN, WM_KEYUP = "0x0100", "0x0101"
VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN = 0x08, 0x25, 0x26, 0x27, 0x28
VK_A = 0x41


@scenario("launcher.title_follows_document")
def title_follows_document(ctx):
    prefix = ctx.prefixes["standin"]
    title = "Kurs: Übung ✓"
    course, exe = make_course(ctx, prefix, title, "frames=2", form={})
    clear_value(prefix, "launcher.exe")
    process, window = start(ctx, prefix, exe)
    named = wine_prefix.wait_until(lambda: x_display.window_name(window) == title, TITLE_WAIT_SECONDS)
    ctx.expect(named, f"the caption becomes the page's title {title!r}", repr(x_display.window_name(window)))
    # The frames' completions may still be queued when the caption first matches.
    reads = r'DocumentTitle .*-> "' + title + '"'
    wine_prefix.wait_until(lambda: ctx.count(ctx.log_lines(), reads) >= 3, TITLE_WAIT_SECONDS)
    ctx.expect(ctx.count(ctx.log_lines(), reads) == 3,
               "the title read once per completion (the page and its two frames)",
               ctx.count(ctx.log_lines(), r"DocumentTitle"))
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.expect(code == 0, "exit code 0", f"exit code {code} after {seconds:.1f} s")
    ctx.expect_lines(ctx.log_lines(), [r"Navigate via=\S+ url=about:blank", r"Event NavigateComplete2 url=about:blank",
                                       r'DocumentTitle .*-> ""'], "stand-in log (the blank page's completion)")


@scenario("launcher.page_close")
def page_close(ctx):
    prefix = ctx.prefixes["standin"]
    for child in ("no", "yes"):
        ctx.clear_log()
        course, exe = make_course(ctx, prefix, "Closing course", f"close-after-ms=500 close-child={child}", form={})
        clear_value(prefix, "launcher.exe")
        process = prefix.start([exe])
        ctx.processes.append((prefix, process))
        code = ctx.await_exit(prefix, process, f"launcher child={child}", PAGE_CLOSE_WAIT_SECONDS)
        ctx.expect(code == 0, f"the launcher ends by itself with 0 when the page closes (isChild={child})",
                   f"exit code {code}")
        log = ctx.log_lines()
        ctx.expect_lines(log, [rf"Event WindowClosing isChild={child}", r"WindowClosingCancel value=0xffff"],
                         f"stand-in log (isChild={child})")
        ctx.expect_no_line(log, r"WindowClosedByPage", "stand-in log")
        ctx.expect_no_line(log, r"url=about:blank", "stand-in log (no close sequence on this road)")
        expect_value(ctx, prefix, "launcher.exe", None, f"after the page closed it (isChild={child})")
        prefix.wait_idle()


def accelerated(ctx, message, key):
    return ctx.count(ctx.log_lines(), rf"TranslateAccelerator msg={message} wParam=0x{key:x}$")


@scenario("launcher.keyboard")
def keyboard(ctx):
    prefix = ctx.prefixes["standin"]
    cases = [("idle", ""), ("busy", "busy-ms=600000")]
    for label, directive in cases:
        ctx.clear_log()
        course, exe = make_course(ctx, prefix, "", directive, form={})
        process, window = start(ctx, prefix, exe)
        # A click puts the focus into the page, as the learner's would.
        x_display.click_centre(window)
        x_display.activate_and_type(window, ["a", "BackSpace", "Left", "Up", "Right", "Down"])
        wine_prefix.wait_until(lambda: ctx.count(ctx.log_lines(), rf"WindowKey msg={WM_KEYUP} wParam=0x{VK_DOWN:x}"), 5)
        log = ctx.log_lines()
        for key in (VK_A, VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN):
            ctx.expect_lines(log, [rf"WindowKey msg={WM_KEYDOWN} wParam=0x{key:x}"],
                             f"stand-in log ({label}: key 0x{key:x} reaches the page's window)")
        if label == "idle":
            ctx.expect(accelerated(ctx, WM_KEYDOWN, VK_A) == 1 and accelerated(ctx, WM_KEYUP, VK_A) == 1,
                       "A's key-down and key-up passed to TranslateAccelerator once each",
                       [line for line in log if "TranslateAccelerator" in line])
            for key in (VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN):
                ctx.expect(accelerated(ctx, WM_KEYDOWN, key) == 0 and accelerated(ctx, WM_KEYUP, key) == 0,
                           f"key 0x{key:x} kept from TranslateAccelerator", "it was passed")
        else:
            ctx.expect(ctx.count(log, r"TranslateAccelerator") == 0, "nothing passed to TranslateAccelerator while busy",
                       [line for line in log if "TranslateAccelerator" in line][:5])
            ctx.expect(ctx.count(log, r"^\s*\d+ Busy ") > 0, "Busy read", "never read")
        code, seconds = close_by_user(ctx, prefix, process, window, label=f"launcher {label}")
        ctx.expect(code == 0, f"exit code 0 ({label})", f"exit code {code} after {seconds:.1f} s")
        prefix.wait_idle()


@scenario("launcher.log_off")
def log_off(ctx):
    prefix = ctx.prefixes["standin"]
    title = "Log-off course"
    course, exe = make_course(ctx, prefix, title, form={})
    clear_value(prefix, "launcher.exe")
    process, window = start(ctx, prefix, exe)
    ctx.expect(wine_prefix.wait_until(lambda: x_display.window_name(window) == title, TITLE_WAIT_SECONDS),
               f"the caption {title!r}", repr(x_display.window_name(window)))
    code, out = prefix.run([ctx.config["end_session"], "--title", title], EXIT_WAIT_SECONDS)
    ctx.outputs["end_session"] = out
    ctx.expect_lines(out.splitlines(), [rf'WM_QUERYENDSESSION .*title="{title}" visible=yes sent=yes answer=1'],
                     "end_session output (the main window agrees)")
    code = ctx.await_exit(prefix, process, "launcher", EXIT_WAIT_SECONDS, window)
    ctx.expect(code == 0, "the launcher ends with 0 at WM_ENDSESSION", f"exit code {code}")
    ctx.expect_lines(ctx.log_lines(), [r"Navigate via=\S+ url=about:blank", r"Event NavigateComplete2 url=about:blank"],
                     "stand-in log (the close sequence ran before the answer)")
    expect_value(ctx, prefix, "launcher.exe", EMULATION_VALUE, "after a log-off (the value stays)")
    prefix.delete_value(wine_prefix.EMULATION_KEY, "launcher.exe")


@scenario("launcher.close_wait_bound")
def close_wait_bound(ctx):
    # The blank page never completes: the close wait's own bound has to end it.
    prefix = ctx.prefixes["standin"]
    course, exe = make_course(ctx, prefix, "", "leave-complete=never", form={})
    clear_value(prefix, "launcher.exe")
    process, window = start(ctx, prefix, exe)
    code, seconds = close_by_user(ctx, prefix, process, window)
    ctx.note(f"a blank page that never completes: the launcher ended after {seconds:.1f} s")
    ctx.expect(code == 0, f"exit code 0 within {EXIT_WAIT_SECONDS} s although no completion came",
               f"exit code {code} after {seconds:.1f} s")
    ctx.expect_lines(ctx.log_lines(), [r"Navigate via=\S+ url=about:blank", r"NavigateReturns"], "stand-in log")
    ctx.expect_no_line(ctx.log_lines(), r"Event NavigateComplete2 url=about:blank", "stand-in log")
    expect_value(ctx, prefix, "launcher.exe", None, "after the end")
