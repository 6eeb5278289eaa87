#!/usr/bin/env python3
"""End-to-end runner.

  e2e.py --config CFG setup      make this run's prefixes (the stand-in's and Wine's own)
  e2e.py --config CFG run NAME   one scenario; exit 0 pass, 1 fail
  e2e.py --config CFG teardown   end and remove this run's prefixes
  e2e.py list                    the scenario names (CMake makes one test of each)
"""
import argparse
import json
import os
import signal
import sys
import traceback

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenarios_host  # noqa: E402,F401  (registers scenarios)
import scenarios_launcher  # noqa: E402,F401
import wine_prefix  # noqa: E402
from scenario import SCENARIOS, Context, Failure  # noqa: E402

SCENARIO_LIMIT_SECONDS = 120
PREFIX_NAMES = ("standin", "wine")


class TimeLimit(Exception):
    pass


def prefixes(config):
    return {name: wine_prefix.Prefix(os.path.join(config["run_dir"], name)) for name in PREFIX_NAMES}


def setup(config):
    run_dir = config["run_dir"]
    os.makedirs(run_dir, exist_ok=True)
    paths = prefixes(config)
    base = wine_prefix.make_prefix(paths["standin"].path)
    wine_prefix.copy_prefix(base.path, paths["wine"].path)
    dll = wine_prefix.windows_path(config["standin"])
    ok = base.add_string(wine_prefix.BROWSER_SERVER_KEY, None, dll) and \
        base.add_string(wine_prefix.BROWSER_SERVER_KEY, "ThreadingModel", "Apartment")
    base.wait_idle()
    if not ok:
        print("could not register the stand-in control")
        return 1
    print(f"prefixes ready in {run_dir}; browser control server in 'standin': {dll}")
    return 0


def teardown(config):
    for prefix in prefixes(config).values():
        wine_prefix.remove_prefix(prefix.path)
    return 0


def run(config, name):
    if name not in SCENARIOS:
        print(f"no scenario {name!r}")
        return 1
    if not os.environ.get("DISPLAY"):
        # Run standalone: a display and window manager of its own, ended when it ends.
        os.execvp("bash", ["bash", config["with_display"], sys.executable] + sys.argv)
    paths = prefixes(config)
    missing = [p.path for p in paths.values() if not p.ready()]
    if missing:
        print(f"prefixes not made (run the e2e.prefixes.make test first): {missing}")
        return 1
    ctx = Context(name, config, paths)

    def over_time(signum, frame):
        raise TimeLimit()

    signal.signal(signal.SIGALRM, over_time)
    signal.alarm(SCENARIO_LIMIT_SECONDS)
    status = 0
    try:
        for prefix in paths.values():
            prefix.wait_idle()
        SCENARIOS[name](ctx)
        print(f"PASS {name}")
    except Failure as failure:
        ctx.report_failure(failure)
        status = 1
    except TimeLimit:
        ctx.report_failure(Failure(f"the scenario ends within {SCENARIO_LIMIT_SECONDS} s", "it did not"))
        status = 1
    except Exception:  # a fault of the harness itself still gets the log tail and a screenshot
        ctx.report_failure(Failure("the scenario runs without an error of its own", traceback.format_exc()))
        status = 1
    finally:
        signal.alarm(0)
        for prefix, process in ctx.processes:
            if process.poll() is None:
                prefix.kill(process)
        for prefix in paths.values():
            prefix.wait_idle()
    return status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config")
    parser.add_argument("command", choices=["setup", "teardown", "run", "list"])
    parser.add_argument("name", nargs="?")
    args = parser.parse_args()
    if args.command == "list":
        print("\n".join(sorted(SCENARIOS)))
        return 0
    if not args.config:
        parser.error(f"{args.command} needs --config")
    with open(args.config) as f:
        config = json.load(f)
    if args.command == "setup":
        return setup(config)
    if args.command == "teardown":
        return teardown(config)
    return run(config, args.name)


if __name__ == "__main__":
    sys.exit(main())
