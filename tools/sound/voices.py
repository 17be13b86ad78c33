"""The voice lines: short cheers and instructions, spoken by Festival's US
female voice, raised a little in pitch for a brighter, friendlier tone, with a
little room reverb."""
from sound import dsp

# SoX effects after the voice: a touch higher, then a small room.
BRIGHTER = ("pitch", "120", "reverb", "28", "50", "45", "0", "8", "-4")

DRESSUP = ["Beautiful!", "Gorgeous!", "I love it!", "So pretty!", "Stunning!", "Perfect!", "Wow!",
           "Lovely choice!", "That's fabulous!", "How elegant!", "Simply divine!", "She looks amazing!",
           "What a great pick!", "Oh, that's charming!", "Fantastic!", "So stylish!", "A perfect match!",
           "Dazzling!", "Magnificent!", "Pretty as a picture!", "Wonderful!", "Very chic!"]

MAKEUP = ["What a lovely color!", "So glamorous!", "That really shines!", "She's glowing!", "Flawless!",
          "Gorgeous color!", "Just right!", "How radiant!", "So sweet!", "Beautiful shade!", "Looking fabulous!",
          "Simply stunning!", "A perfect touch!", "Oh, so pretty!", "Love that look!", "Sparkling!",
          "Very elegant!", "Picture perfect!", "What a glow!", "Amazing!", "Super cute!", "Pretty as a rose!"]

# Tapping a bride on the selection screen.
GREETINGS = ["Hello there!", "Isn't she lovely?", "Pick me, pick me!", "What a beautiful bride!",
             "Choose your bride!"]

# A mask spread over the face.
MASK = ["Ooh, so fresh!", "Cover her whole face!", "Nice and smooth!"]

# A facial tool over the face.
FACIAL = ["Ahh, so relaxing!", "Nice and gentle!", "Her skin is glowing!"]

# Leaving the bride selection.
LEAVING = "Here we go!"


def line(text):
    return dsp.trim(dsp.speak(text, *BRIGHTER))[0]
