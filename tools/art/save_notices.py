"""The notice that a picture save did not reach the gallery,
`pictureNotSavedScreen`: laid out as the picture-saved notice (frame 1 empty,
frame 2 a card near the top) in a warning red, so the two are told apart."""
import artgen as a

FILE = "symbols/save_notices.json"

WARNING = "#C62828"


def _not_saved():
    card = a.place(x=360, y=190, from_=2, to=2, shape=[
        a.round_rect(-220, -50, 440, 100, 30, fill=a.solid("#FFFFFF", 0.95), line=a.stroke(5, WARNING))])
    words = a.place(text=a.text_field("Picture not saved", 420, 50, size=34, color=WARNING, bold=True,
                                      align="center"),
                    x=150, y=168, from_=2, to=2)
    return a.clip("pictureNotSavedScreen", [a.layer("card", card), a.layer("text", words)], frames=2, stops=(1, 2),
                  mouse_children=False)


def add(library):
    library.add(FILE, _not_saved())
