"""The stand-in control proved through the tiny host, one directive at a time, and the
helper tools proved on the host's window. These need no launcher."""
import time

import wine_prefix
import x_display
from course import Course, page
from scenario import scenario

HOST_TIMEOUT_SECONDS = 30
WINDOW_WAIT_SECONDS = 20
HOST_TITLE = "standin host"
HOST_CLIENT = "0,0,640,480(640x480)"
DISP_E_EXCEPTION = "0x80020009"
DISP_E_UNKNOWNNAME = "0x80020006"
INET_E_RESOURCE_NOT_FOUND = "0x800c0005"
E_ABORT = "0x80004004"


def run_host(ctx, prefix, url, *options, label="host", run_ms=1500):
    args = [ctx.config["host"], "--url", url, "--run-ms", str(run_ms)] + list(options)
    code, out = prefix.run(args, HOST_TIMEOUT_SECONDS)
    ctx.outputs[label] = out
    ctx.expect(code == 0, f"{label} exits with 0", f"exit code {code}")
    return [line for line in out.splitlines() if line.startswith("host ")]


def pages(ctx, prefix=None):
    return Course(prefix or ctx.prefixes["standin"], "pages-" + ctx.name.replace(".", "-"))


def start_host(ctx, prefix, url, run_ms):
    process = prefix.start([ctx.config["host"], "--url", url, "--run-ms", str(run_ms)])
    ctx.processes.append((prefix, process))
    windows = wine_prefix.wait_until(lambda: x_display.windows_named(HOST_TITLE), WINDOW_WAIT_SECONDS)
    ctx.expect(bool(windows), f"a visible X window named {HOST_TITLE!r}", "none")
    return process, windows[0]


@scenario("host.activation_and_title")
def activation_and_title(ctx):
    prefix = ctx.prefixes["standin"]
    title = "Héllo wörld ✓ 日本"
    url = pages(ctx).write("start.html", page(title))
    out = run_host(ctx, prefix, url)
    ctx.expect_lines(out, [r"created hr=0x00000000", r"SetClientSite hr=0x00000000", r"DoVerb hr=0x00000000",
                           r"control window=yes", r"Advise hr=0x00000000",
                           r"navigate via=vtable .* hr=0x00000000",
                           r"event NavigateComplete2 n=1 layout=ok url=.*start\.html duringNavigate=no",
                           r'title="' + title + '"', r"done completions=1 closings=0"], "host output")
    log = ctx.log_lines()
    ctx.expect_lines(log, [r"DllGetClassObject", r"Created .*apartment=sta", r"SetClientSite site=object",
                           r"DoVerb verb=-5 ",
                           r"InPlaceActivate .*rect=" + HOST_CLIENT.replace("(", r"\(").replace(")", r"\)") +
                           r" parentClient=0,0,640,480",
                           r"FindConnectionPoint iid=DWebBrowserEvents2", r"Advise .*as=DWebBrowserEvents2 cookie=1",
                           r"Navigate via=vtable url=.*start\.html flags=VT_NULL target=VT_NULL postData=VT_NULL "
                           r"headers=VT_NULL sameVariant=yes",
                           r"NavigateReturns", r"Event NavigateComplete2 url=.*start\.html frame=0",
                           r"DocumentGetIDsOfNames name=title .*-> 1012",
                           r'DocumentTitle flags=0x3 args=0 lcid=0x0 .*-> "' + title + '"',
                           r"EventReturned NavigateComplete2 id=252 hr=0x00000000",
                           r"Unadvise cookie=1", r"InPlaceDeactivate active=yes", r"SetClientSite site=null",
                           r"Destroyed"], "stand-in log")
    ctx.expect(log[-1].endswith("Destroyed"), "the control destroyed last", log[-1])


@scenario("host.navigate_through_invoke")
def navigate_through_invoke(ctx):
    prefix = ctx.prefixes["standin"]
    url = pages(ctx).write("start.html", page("Late bound"))
    out = run_host(ctx, prefix, url, "--via-invoke")
    ctx.expect_lines(out, [r"navigate via=invoke .* hr=0x00000000", r"event NavigateComplete2 n=1 layout=ok",
                           r'title="Late bound"'], "host output")
    ctx.expect_lines(ctx.log_lines(), [
        r"Navigate via=Invoke url=.*start\.html flags=VT_BYREF\|VT_VARIANT->VT_NULL "
        r"target=VT_BYREF\|VT_VARIANT->VT_NULL postData=VT_BYREF\|VT_VARIANT->VT_NULL "
        r"headers=VT_BYREF\|VT_VARIANT->VT_NULL",
        r"Busy via=Invoke flags=0x2 args=0 -> no", r"Document via=Invoke flags=0x2 args=0 -> object",
        r'DocumentTitle .*-> "Late bound"'], "stand-in log")


@scenario("host.blank_page")
def blank_page(ctx):
    out = run_host(ctx, ctx.prefixes["standin"], "about:blank")
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1 layout=ok url=about:blank", r'title=""'], "host output")


@scenario("host.missing_page")
def missing_page(ctx):
    out = run_host(ctx, ctx.prefixes["standin"], "C:\\e2e\\no-such-page.html")
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1", r'title="standin: no such page"'], "host output")
    ctx.expect_lines(ctx.log_lines(), [r"PageRead .*found=no"], "stand-in log")


@scenario("host.frames")
def frames(ctx):
    url = pages(ctx).write("framed.html", page("Framed", "frames=3"))
    out = run_host(ctx, ctx.prefixes["standin"], url, "--poll-busy")
    ctx.expect_lines(out, [r"n=1 layout=ok url=.*framed\.html duringNavigate=no busy=yes", r'title="Framed"',
                           r"n=2 layout=ok url=.*framed\.html#frame1 .*busy=yes", r'title="Framed"',
                           r"n=3 layout=ok url=.*#frame2 .*busy=yes", r'title="Framed"',
                           r"n=4 layout=ok url=.*#frame3 .*busy=no", r'title="Framed"',
                           r"done completions=4"], "host output")


@scenario("host.busy")
def busy(ctx):
    busy_ms = 800
    url = pages(ctx).write("slow.html", page("Slow", f"busy-ms={busy_ms}"))
    out = run_host(ctx, ctx.prefixes["standin"], url, "--poll-busy", run_ms=2000)
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1 .*busy=yes", r"busy changed to yes",
                           r"busy changed to no"], "host output")
    events = ctx.log_events()
    start = next(t for t, text in events if text.startswith("Navigate "))
    over = next((t for t, text in events if text.startswith("BusyTimeOver busy=no")), None)
    ctx.expect(over is not None and over - start >= busy_ms - 20,
               f"Busy true for about {busy_ms} ms after Navigate", f"busy ended after {over and over - start} ms")


@scenario("host.page_close")
def page_close(ctx):
    close_ms = 300
    cases = [  # (IsChildWindow, the host cancels)
        ("no", "yes"), ("yes", "yes"), ("no", "no"), ("yes", "no"),
    ]
    folder = pages(ctx)
    for child, cancel in cases:
        ctx.clear_log()
        url = folder.write(f"close-{child}-{cancel}.html",
                           page("Closing", f"close-after-ms={close_ms} close-child={child}"))
        out = run_host(ctx, ctx.prefixes["standin"], url, "--cancel", cancel, label=f"host child={child} cancel={cancel}")
        ctx.expect_lines(out, [r"event NavigateComplete2 n=1",
                               rf"event WindowClosing n=1 layout=ok isChild={child}"], f"host output ({child}, {cancel})")
        log = ctx.log_lines()
        ctx.expect_lines(log, [rf"Event WindowClosing isChild={child}",
                               r"WindowClosingCancel value=" + ("0xffff" if cancel == "yes" else "0x0000")],
                         f"stand-in log ({child}, {cancel})")
        if cancel == "yes":
            ctx.expect_no_line(log, r"WindowClosedByPage", "stand-in log, cancelled")
        else:
            ctx.expect_lines(log, [r"WindowClosedByPage"], "stand-in log, not cancelled")
        events = ctx.log_events()
        done = next(t for t, text in events if text.startswith("EventReturned NavigateComplete2"))
        closing = next(t for t, text in events if text.startswith("Event WindowClosing"))
        ctx.expect(closing - done >= close_ms - 20, f"the page closes {close_ms} ms after loading",
                   f"{closing - done} ms")


@scenario("host.refused")
def refused(ctx):
    url = pages(ctx).write("refused.html", page("Refused", f"refuse={INET_E_RESOURCE_NOT_FOUND}"))
    out = run_host(ctx, ctx.prefixes["standin"], url, label="host vtable")
    ctx.expect_lines(out, [rf"navigate via=vtable .* hr={INET_E_RESOURCE_NOT_FOUND}", r"done completions=0"],
                     "host output (vtable)")
    out = run_host(ctx, ctx.prefixes["standin"], url, "--via-invoke", label="host invoke")
    ctx.expect_lines(out, [rf"navigate via=invoke .* hr={DISP_E_EXCEPTION} scode={INET_E_RESOURCE_NOT_FOUND}",
                           r"done completions=0"], "host output (invoke)")
    ctx.expect(ctx.count(ctx.log_lines(), r"NavigateRefused hr=" + INET_E_RESOURCE_NOT_FOUND) == 2,
               "two refusals logged", ctx.count(ctx.log_lines(), r"NavigateRefused"))


@scenario("host.no_document")
def no_document(ctx):
    url = pages(ctx).write("nodoc.html", page("Nothing", "document=none"))
    out = run_host(ctx, ctx.prefixes["standin"], url)
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1", r"title document=null"], "host output")
    ctx.expect_lines(ctx.log_lines(), [r"Document via=vtable -> null"], "stand-in log")


@scenario("host.untitled_document")
def untitled_document(ctx):
    url = pages(ctx).write("untitled.html", page("Hidden", "document=untitled"))
    out = run_host(ctx, ctx.prefixes["standin"], url)
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1", rf"title lookup hr={DISP_E_UNKNOWNNAME}"], "host output")
    ctx.expect_lines(ctx.log_lines(), [r"DocumentGetIDsOfNames name=title .*-> DISP_E_UNKNOWNNAME"], "stand-in log")


@scenario("host.complete_early")
def complete_early(ctx):
    url = pages(ctx).write("early.html", page("Early", "complete=early"))
    out = run_host(ctx, ctx.prefixes["standin"], url)
    ctx.expect_lines(out, [r"event NavigateComplete2 n=1 layout=ok .*duringNavigate=yes", r'title="Early"',
                           r"navigate via=vtable .* hr=0x00000000", r"done completions=1"], "host output")
    ctx.expect_lines(ctx.log_lines(), [r"CompletingBeforeNavigateReturns", r"Event NavigateComplete2",
                                       r"NavigateReturns"], "stand-in log")


@scenario("host.never_complete")
def never_complete(ctx):
    url = pages(ctx).write("never.html", page("Never", "complete=never"))
    out = run_host(ctx, ctx.prefixes["standin"], url, "--poll-busy")
    ctx.expect_lines(out, [r"busy changed to yes", r"done completions=0"], "host output")
    ctx.expect_no_line(out, r"busy changed to no", "host output")


@scenario("host.leave_directives")
def leave_directives(ctx):
    folder = pages(ctx)
    # The close sequence's shape: a page, then the blank page, each completing once.
    plain = folder.write("plain.html", page("Plain"))
    out = run_host(ctx, ctx.prefixes["standin"], plain, "--then-url", "about:blank", label="host plain")
    ctx.expect_lines(out, [r"n=1 .*plain\.html", r'title="Plain"', r"navigate via=vtable url=about:blank hr=0x0",
                           r"n=2 .*url=about:blank", r'title=""', r"done completions=2"], "host output (plain)")
    held = folder.write("held.html", page("Held", "leave-complete=never"))
    out = run_host(ctx, ctx.prefixes["standin"], held, "--then-url", "about:blank", label="host held")
    ctx.expect_lines(out, [r"navigate via=vtable url=about:blank hr=0x00000000", r"done completions=1"],
                     "host output (leaving never completes)")
    refusing = folder.write("refusing.html", page("Refusing", f"leave-refuse={E_ABORT}"))
    out = run_host(ctx, ctx.prefixes["standin"], refusing, "--then-url", "about:blank", label="host refusing")
    ctx.expect_lines(out, [rf"navigate via=vtable url=about:blank hr={E_ABORT}", r"done completions=1"],
                     "host output (leaving is refused)")


@scenario("host.accelerator")
def accelerator(ctx):
    prefix = ctx.prefixes["standin"]
    VK_LEFT = 0x25
    url = pages(ctx).write("keys.html", page("Keys"))
    out = run_host(ctx, prefix, url, "--post-key", hex(VK_LEFT), label="host posted key")
    ctx.expect_lines(out, [r"posted key=0x25 to control window=yes",
                           r"TranslateAccelerator msg=0x0100 wParam=0x25", r"TranslateAccelerator msg=0x0101 wParam=0x25"],
                     "host output")
    ctx.expect_lines(ctx.log_lines(), [r"TranslateAccelerator msg=0x0100 wParam=0x25",
                                       r"WindowKey msg=0x0100 wParam=0x25"], "stand-in log")
    # Typed from X into the focused control window.
    ctx.clear_log()
    process, window = start_host(ctx, prefix, url, run_ms=8000)
    # The host focuses the control before it navigates; typing waits until the page has loaded.
    ready = wine_prefix.wait_until(lambda: ctx.count(ctx.log_lines(), r"EventReturned NavigateComplete2"), 5)
    ctx.expect(ready, "the page loaded in the host started for typing", "no completion returned")
    x_display.activate_and_type(window, ["b"])
    typed = wine_prefix.wait_until(lambda: ctx.count(ctx.log_lines(), r"TranslateAccelerator msg=0x0100 wParam=0x42"),
                                   5)
    x_display.send_delete(ctx.config["x_delete_window"], window)
    code = ctx.await_exit(prefix, process, "host typed", HOST_TIMEOUT_SECONDS, window)
    ctx.expect(code == 0, "the host typed into ends with 0 at WM_DELETE_WINDOW", f"exit code {code}")
    ctx.expect(typed, "a key typed with xdotool reaches TranslateAccelerator (B, 0x42)",
               "not in the stand-in log")


@scenario("host.end_session_tool")
def end_session_tool(ctx):
    prefix = ctx.prefixes["standin"]
    process, _ = start_host(ctx, prefix, "about:blank", run_ms=8000)
    code, out = prefix.run([ctx.config["end_session"], "--title", HOST_TITLE], HOST_TIMEOUT_SECONDS)
    ctx.outputs["end_session"] = out
    ctx.expect(code == 0, "end_session exits with 0", f"{code}")
    ctx.expect_lines(out.splitlines(), [rf'WM_QUERYENDSESSION class="StandinHostWindow" title="{HOST_TITLE}" '
                                        r"visible=yes sent=yes answer=1", r"WM_ENDSESSION wParam=1 sent=yes"],
                     "end_session output")
    windows = x_display.windows_named(HOST_TITLE)
    if windows:
        x_display.send_delete(ctx.config["x_delete_window"], windows[0])
    code = ctx.await_exit(prefix, process, "host", HOST_TIMEOUT_SECONDS)
    ctx.expect(code == 0, "the host ends with 0 after the session's end and WM_DELETE_WINDOW", f"exit code {code}")
    ctx.expect_lines(ctx.outputs["host"].splitlines(), [r"got WM_QUERYENDSESSION", r"got WM_ENDSESSION wParam=1"],
                     "host output")


@scenario("host.x_delete_window_tool")
def x_delete_window_tool(ctx):
    prefix = ctx.prefixes["standin"]
    process, window = start_host(ctx, prefix, "about:blank", run_ms=30000)
    ctx.expect(window in x_display.windows_of_pid(process.pid),
               "the window carries the process id Wine reports (_NET_WM_PID)", x_display.windows_of_pid(process.pid))
    info = x_display.window_info(window)
    ctx.expect(info and info.viewable and (info.width, info.height) == (640, 480) and info.name == HOST_TITLE,
               "the host window viewable, 640x480 client, named as set", repr(info))
    started = time.monotonic()
    ctx.expect(x_display.send_delete(ctx.config["x_delete_window"], window), "x_delete_window succeeds", "it failed")
    code = ctx.await_exit(prefix, process, "host", HOST_TIMEOUT_SECONDS, window)
    ctx.expect(code == 0 and time.monotonic() - started < 10, "the host ends with 0 soon after WM_DELETE_WINDOW",
               f"exit code {code} after {time.monotonic() - started:.1f} s")
    ctx.expect_lines(ctx.outputs["host"].splitlines(), [r"got WM_CLOSE", r"done"], "host output")


@scenario("host.user_hive_does_not_override")
def user_hive_does_not_override(ctx):
    # Registered for the current user only, in the prefix that keeps Wine's own control.
    prefix = ctx.prefixes["wine"]
    dll = wine_prefix.windows_path(ctx.config["standin"])
    key = wine_prefix.USER_BROWSER_SERVER_KEY
    ctx.expect(prefix.add_string(key, None, dll) and prefix.add_string(key, "ThreadingModel", "Apartment"),
               "the per-user registration written", "reg add failed")
    try:
        out = run_host(ctx, prefix, "about:blank")
    finally:
        parent = key.rsplit("\\", 1)[0]
        prefix.delete_key(parent)
    ctx.expect_lines(out, [r"created hr=0x00000000"], "host output")
    ctx.expect(not ctx.log_lines(), "Wine's own control created: the per-user class does not override the machine's",
               "the stand-in was loaded")
    ctx.note("per-user HKCU\\Software\\Classes\\CLSID does not override HKLM in this Wine")


@scenario("host.wine_control_probe")
def wine_control_probe(ctx):
    prefix = ctx.prefixes["wine"]
    url = pages(ctx, prefix).write("start.html", page("Probe"))
    for target in ("about:blank", url):
        out = run_host(ctx, prefix, target, run_ms=3000, label=f"host {target}")
        ctx.expect_lines(out, [r"created hr=0x00000000", r"SetClientSite hr=0x00000000", r"DoVerb hr=0x00000000",
                               r"control window=yes", r"Advise hr=0x00000000"], f"host output ({target})")
        ctx.expect(not ctx.log_lines(), "Wine's own control, not the stand-in", "the stand-in log has lines")
        events = [line for line in out if " event " in line or "navigate " in line]
        ctx.note(f"Wine's control, {target}: " + ("; ".join(events) if events else "no events"))
