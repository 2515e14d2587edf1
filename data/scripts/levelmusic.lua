-- The songs a level's jukebox may choose from. A multi-level names one of
-- these functions in its "levelmusicscript" attribute ("levelmusic_default"
-- when it names none); the game calls it at every level start, and each
-- addAllowedSong adds one song to the level's list. A song added twice is
-- chosen twice as often.
--
-- The songs: "redcat", "meditation", "sparky", "2oclock", "boulangerie",
-- "muito".

local function allow(songs)
    for _, song in ipairs(songs) do
        addAllowedSong(song)
    end
end

-- Every song, for a level that asks for nothing in particular.
function levelmusic_default()
    allow({"redcat", "meditation", "sparky", "2oclock", "boulangerie", "muito"})
end

-- One function per chapter of the level map.
function levelmusic_lab()
    allow({"redcat", "sparky", "2oclock"})
end

function levelmusic_dino()
    allow({"muito", "sparky", "redcat"})
end

function levelmusic_egypt()
    allow({"meditation", "2oclock", "muito"})
end

function levelmusic_rome()
    allow({"boulangerie", "2oclock", "meditation"})
end

function levelmusic_japan()
    allow({"meditation", "redcat", "boulangerie"})
end

function levelmusic_future()
    allow({"sparky", "muito", "redcat"})
end
