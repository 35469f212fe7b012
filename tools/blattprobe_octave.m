## Writes leaf/test/data/blender/octave_blatt.wrl with Octave's VRML package
## (Debian octave-vrml): the leaf of tools/blattproben.py as triangles, turned
## and moved by a Transform, with a light before it.
##   octave-cli blattprobe_octave.m
pkg load vrml
n = 9; t = (0:n)/n;
w = 0.45 * sin(pi*t).^0.8;
mitte = [zeros(1,n+1); 2*t; 0.05*sin(pi*t)];
links = [-w(2:n); 2*t(2:n); zeros(1,n-1)];
rechts = [w(2:n); 2*t(2:n); zeros(1,n-1)];
x = [mitte links rechts];   % 1..10 midrib, 11..18 left, 19..26 right
f = {};
L = @(i) 10 + i; R = @(i) 18 + i;
f{end+1} = [1 2 L(1)]; f{end+1} = [1 R(1) 2];
for i = 1:n-2
  f{end+1} = [i+1 i+2 L(i+1) L(i)];
  f{end+1} = [i+1 R(i) R(i+1) i+2];
end
f{end+1} = [n n+1 L(n-1)]; f{end+1} = [n R(n-1) n+1];
T = [];
for k = 1:numel(f)
  g = f{k};
  for j = 3:numel(g), T = [T, [g(1); g(j-1); g(j)]]; end
end
s = vrml_faces(x, T);
s = [vrml_PointLight("location",[3 3 3]), vrml_transfo(s, [0.3 0 0.2], [0 0 0.17])];
save_vrml("octave_blatt.wrl", s);
