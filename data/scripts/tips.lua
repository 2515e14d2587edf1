-- The tips of the levels that teach. A multi-level names one of these
-- functions in its "tipscriptfunction" attribute; the game calls it at every
-- start of that level, after the goos are placed, and a tip that calls
-- activateTipWindow holds play until its continue button is pressed.
--
-- Every text comes from the string table; a picture is a cell of the "tips"
-- image map. The time mode is not known here, so a tip that speaks of the
-- clock says "in timed play".

-- The string-table text of a device name as get2PlayerControl gives it.
local function deviceText(player)
    return getString("tipdevice_" .. get2PlayerControl(player))
end

-- How the goos are steered: one goo takes every device, two goos each their own.
local function steering()
    if getNumPlayers() == 2 then
        return getString("tipsteertwo", deviceText(0), deviceText(1))
    end
    return getString("tipsteerone")
end

local function show(text, picture)
    setTipTitle(getString("tiptitle"))
    setTipText(text)
    setTipImage(picture)
    activateTipWindow()
end

-- The laboratory's first bench: steering, eating what is smaller, growing
-- to the target, and the clock of timed play.
function tip_lab2()
    show(steering() .. "<br>" .. getString("tiplab2eat") .. "<br>" .. getString("tiptimed"), "tip_steer")
end

-- The nesting ground: won by eating eggs, not by size.
function tip_dinoegg1()
    show(getString("tipdinoegg1"), "tip_eggs")
end

-- The lake: seen from the side, jumping on land and floating in water.
function tip_dinowater1()
    show(getString("tipdinowater1"), "tip_water")
end

-- The burner room shows a tip only in its deadly variant.
function tip_lab4()
    if isLevelDeadly() then
        show(getString("tipdeadly"), "tip_deadly")
    end
end

-- The ant hill: the red ants that burst, and the big ones to keep clear of.
function tip_ant_explode1()
    show(getString("tipantexplode1"), "tip_deadly")
end

-- The arena and the beast pens warn only in their deadly variants, where
-- their lions swallow a smaller goo whole.
function tip_romedeadly()
    if isLevelDeadly() then
        show(getString("tipdeadly"), "tip_deadly")
    end
end

-- The recycling deck and the boulevard warn only in their deadly variants,
-- where their rats, cats and tanks swallow a smaller goo whole and every
-- bolt bites five times as deep.
function tip_futuredeadly()
    if isLevelDeadly() then
        show(getString("tipdeadly"), "tip_deadly")
    end
end
