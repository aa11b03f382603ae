"""The faults a test sets on the stand-in web service: per path (or "*" for
every path), each applied to the next `count` requests (-1: until cleared),
after `skip` requests that pass untouched."""

import threading

# Kinds the transport applies itself; any other kind is handed to the
# endpoint in req.options (apply_first {k} as options["apply_first"] = k).
TRANSPORT_KINDS = {"status", "drop_before", "drop_after", "truncate", "delay", "stall", "body", "malformed_json",
                   "huge"}


def normal_path(path):
    return path if path == "*" or path.startswith("/") else "/" + path


class Faults:
    def __init__(self):
        self._lock = threading.Lock()
        self._by_path = {}

    def add(self, path, kind, count=1, args=None):
        if not kind:
            raise ValueError("a fault needs a kind")
        count = int(count)
        if count == 0 or count < -1:
            raise ValueError("count must be positive or -1")
        args = dict(args or {})
        # "skip": that many requests to the path pass untouched first.
        skip = int(args.pop("skip", 0))
        with self._lock:
            self._by_path.setdefault(normal_path(path), []).append(
                {"kind": kind, "count": count, "args": args, "skip": skip})

    def clear(self):
        with self._lock:
            self._by_path.clear()

    def take(self, path):
        """The fault to apply to this request, used up by one; None when none."""
        with self._lock:
            for key in (normal_path(path), "*"):
                pending = self._by_path.get(key)
                if not pending:
                    continue
                fault = pending[0]
                if fault["skip"] > 0:
                    fault["skip"] -= 1
                    return None
                if fault["count"] > 0:
                    fault["count"] -= 1
                    if fault["count"] == 0:
                        pending.pop(0)
                return {"kind": fault["kind"], "args": dict(fault["args"])}
        return None


def endpoint_options(fault):
    """What an endpoint sees of a fault the transport does not apply."""
    if not fault or fault["kind"] in TRANSPORT_KINDS:
        return {}
    args = fault["args"]
    if fault["kind"] == "apply_first":
        return {"apply_first": args.get("k")}
    return {fault["kind"]: args}
