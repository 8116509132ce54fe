VOD_VER10

FUNDS 200000
MAP NewEqualFour.map
RANDOM 0

PLAYER 1 0 1 User
PLAYER 2 3 1 Rocco

VCOND 2 1 15 3
VCOND 8 2 56 40 40 56 6 5

UNIT 0 1 10 12 1 0 Sal
UNIT 5 0 20 20 0 1

ALLIANCE 2 1

SCENARIONAME {condition_target_swapped}

