#!/usr/bin/env python3
"""The golden game's trace in short, for reading: the start-up, the first frames, the frames
around each kill, the victory frame and the victory cycles, a line each with the state that
tells the story. Reads the trace (JSON lines) on stdin, writes the excerpt on stdout."""
import json
import sys

FIELDS = ["kills", "shield", "playerFireTimer", "boltState", "walkerAlive", "walkerFallFrames",
          "walkerFireTimer", "walkPhase"]


def number(value):
    return format(value, "g") if isinstance(value, float) else str(value)


def frame_line(event):
    state = event["state"]
    craft = event["vertices"][41]
    words = [f"frame {event['frame']}", f"key '{event['key']}'", f"draws {len(event['draws'])}",
             f"tones {len(event['tones'])}"]
    words += [f"{name} {number(state[name])}" for name in FIELDS]
    words.append("craft x,y " + ",".join(number(v) for v in craft[:2]))
    if event.get("end") is not None:
        words.append(f"end {event['end']}")
    return " ".join(words)


def main():
    events = [json.loads(line) for line in sys.stdin]
    frames = [e for e in events if e["event"] == "frame"]
    chosen = set(range(1, 4))
    for before, after in zip(frames, frames[1:]):
        if after["state"]["kills"] != before["state"]["kills"]:
            chosen.update({before["frame"], after["frame"]})
    chosen.add(frames[-1]["frame"])
    out = []
    for event in events:
        if event["event"] == "startup":
            out.append(f"startup clock {number(event['clock'])} draws {len(event['draws'])}")
        elif event["event"] == "frame" and event["frame"] in chosen:
            out.append(frame_line(event))
        elif event["event"] == "victory":
            line = f"victory cycle {event['cycle']} key '{event['key']}' draws {len(event['draws'])}"
            if event.get("end") is not None:
                line += f" end {event['end']}"
            out.append(line)
    out.append(f"{len(frames)} frames, {len(events)} events")
    print("\n".join(out))


main()
