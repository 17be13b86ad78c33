"""A small Standard MIDI File writer: enough for songs of a few instruments."""
import struct

PERCUSSION = 9  # channel 10, the General MIDI drum kit


def _vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _chunk(tag, data):
    return tag + struct.pack(">I", len(data)) + data


class Part:
    """One instrument on one channel. Times and lengths are in beats."""

    def __init__(self, channel, program, volume=100, pan=64, reverb=40):
        self.channel = channel
        self.setup = [(0xC0, program)] if channel != PERCUSSION else []
        self.controls = [(7, volume), (10, pan), (91, reverb), (93, 0)]
        self.notes = []

    def note(self, start, length, pitch, velocity=80):
        self.notes.append((start, length, pitch, velocity))
        return self


class Song:
    def __init__(self, tempo_bpm, ppq=480):
        self.tempo_us = round(60_000_000 / tempo_bpm)
        self.ppq = ppq
        self.parts = []

    def part(self, channel, program, **controls):
        part = Part(channel, program, **controls)
        self.parts.append(part)
        return part

    def seconds(self, beats):
        return beats * self.tempo_us / 1_000_000

    def write(self, path, end_beats):
        """Writes a format 1 file whose tracks all end at `end_beats`, so that
        a renderer plays on until then (the release tails of the last notes)."""
        tick = lambda beats: round(beats * self.ppq)
        tracks = [self._track([(0, b"\xff\x51\x03" + self.tempo_us.to_bytes(3, "big"))], tick(end_beats))]
        for part in self.parts:
            c = part.channel
            events = [(0, bytes([0xB0 | c, number, value])) for number, value in part.controls]
            events += [(0, bytes([status | c, value])) for status, value in part.setup]
            for start, length, pitch, velocity in part.notes:
                # Offs sort before ons at the same tick, so a repeated pitch restarts.
                events.append((tick(start + length), bytes([0x80 | c, pitch, 0])))
                events.append((tick(start), bytes([0x90 | c, pitch, velocity])))
            events.sort(key=lambda e: (e[0], e[1][0] & 0xF0 != 0xB0 and e[1][0] & 0xF0 != 0xC0, e[1][0] & 0xF0 == 0x90))
            tracks.append(self._track(events, tick(end_beats)))
        header = _chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), self.ppq))
        with open(path, "wb") as out:
            out.write(header + b"".join(tracks))

    @staticmethod
    def _track(events, end_tick):
        data, now = bytearray(), 0
        for at, message in events:
            data += _vlq(at - now) + message
            now = at
        data += _vlq(max(0, end_tick - now)) + b"\xff\x2f\x00"
        return _chunk(b"MTrk", bytes(data))
