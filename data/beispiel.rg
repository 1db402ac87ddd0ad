2 2 1 x
NB
y
ZE
u
PB
1 1 x
ZE
u
ZE
