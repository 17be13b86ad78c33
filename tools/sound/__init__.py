"""The game's sounds, made from notes, noise and speech (see tools/make_sounds.py)."""
