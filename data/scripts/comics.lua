-- The comics: a few pages before the first level of each chapter and after
-- the final level. A multi-level names one of these functions in its
-- "comicstartfunction" (before play) or "comicendfunction" (after a win)
-- attribute; each builds its pages in showing order.
--
-- A page is an 800 x 600 picture "graphics/" + name + ".xml"; its captions
-- sit in the light band across the top (y 12 to 108), in black, and its
-- hover areas show a small tag while the pointer is over them. Every text
-- comes from the string table.

-- The band holds one caption across it, or two one above the other.
local function captions(page, first, second)
    if second then
        addText(page, getString(first), 32, 18, 768, 62)
        addText(page, getString(second), 32, 62, 768, 104)
    else
        addText(page, getString(first), 32, 18, 768, 104)
    end
end

-- A hover area over (x1, y1) to (x2, y2) whose tag stands above its top middle.
local function tag(page, key, x1, y1, x2, y2)
    addMouseOver(page, getString(key), x1, y1, x2, y2, math.floor((x1 + x2) / 2), y1)
end

-- The laboratory: the goo is made and breaks out.
function comic_lab2()
    local p = createComic("comic_lab_1")
    captions(p, "comiclab1a", "comiclab1b")
    tag(p, "comictaggoo", 290, 260, 370, 420)
    tag(p, "comictagscientist", 510, 190, 610, 410)
    p = createComic("comic_lab_2")
    captions(p, "comiclab2a", "comiclab2b")
    tag(p, "comictaggoo", 260, 310, 400, 430)
    tag(p, "comictagscientist", 590, 180, 710, 410)
end

-- The dinosaurs: through the portal, face to face with a giant.
function comic_dinopart1()
    local p = createComic("comic_dino_1")
    captions(p, "comicdino1a", "comicdino1b")
    tag(p, "comictagportal", 230, 150, 430, 350)
    tag(p, "comictagvolcano", 520, 240, 680, 430)
    p = createComic("comic_dino_2")
    captions(p, "comicdino2a", "comicdino2b")
    tag(p, "comictagtrex", 350, 160, 720, 500)
    tag(p, "comictaggoo", 120, 430, 220, 510)
end

-- Egypt: the desert and its scarabs.
function comic_egyptpart1()
    local p = createComic("comic_egypt_1")
    captions(p, "comicegypt1a", "comicegypt1b")
    tag(p, "comictagpyramid", 370, 210, 750, 440)
    tag(p, "comictagportal", 130, 180, 270, 320)
    p = createComic("comic_egypt_2")
    captions(p, "comicegypt2a", "comicegypt2b")
    tag(p, "comictagscarab", 300, 455, 720, 515)
    tag(p, "comictaggoo", 110, 430, 230, 530)
end

-- Rome: the forum and its guard.
function comic_romepart1()
    local p = createComic("comic_rome_1")
    captions(p, "comicrome1a")
    tag(p, "comictagcolumn", 58, 184, 122, 500)
    tag(p, "comictagcolumn", 218, 184, 282, 500)
    tag(p, "comictaggoo", 370, 430, 450, 500)
    p = createComic("comic_rome_2")
    captions(p, "comicrome2a", "comicrome2b")
    tag(p, "comictagsoldier", 530, 260, 610, 460)
    tag(p, "comictaggoo", 170, 330, 390, 520)
end

-- Japan: the garden and its pond.
function comic_japanpart1()
    local p = createComic("comic_japan_1")
    captions(p, "comicjapan1a")
    tag(p, "comictagpagoda", 470, 200, 650, 450)
    tag(p, "comictaggoo", 290, 460, 370, 540)
    p = createComic("comic_japan_2")
    captions(p, "comicjapan2a", "comicjapan2b")
    tag(p, "comictagkoi", 350, 470, 700, 530)
    tag(p, "comictaggoo", 90, 390, 230, 510)
end

-- The future: the city and its robots.
function comic_futurepart1()
    local p = createComic("comic_future_1")
    captions(p, "comicfuture1a", "comicfuture1b")
    tag(p, "comictagrocket", 370, 160, 470, 400)
    tag(p, "comictaggoo", 290, 460, 370, 540)
    p = createComic("comic_future_2")
    captions(p, "comicfuture2a", "comicfuture2b")
    tag(p, "comictagrobot", 430, 330, 750, 550)
    tag(p, "comictaggoo", 70, 280, 370, 520)
end

-- After the final level: the goo, some three kilometres across, looks down
-- on the planet, then the credits.
function comic_futurefull_end()
    local p = createComic("comic_end_1")
    captions(p, "comicend1a", "comicend1b")
    tag(p, "comictagearth", 40, 460, 760, 590)
    tag(p, "comictaggoo", 350, 270, 450, 370)
    p = createComic("comic_end_2")
    captions(p, "comicend2a", "comicend2b")
    tag(p, "comictagtube", 280, 250, 360, 430)
    tag(p, "comictagdrop", 400, 400, 440, 428)
    tag(p, "comictagscientist", 490, 190, 590, 410)
    p = createComic("comic_end_3")
    captions(p, "comicend3a", "comicend3b")
    tag(p, "comictagtrophy", 560, 370, 640, 484)
end
